// Kalvo in a fixture folder on an X display, and how a test knows that its main window (not just
// the cover form, which bears the same title and covers the same screen) is what the screen shows.
#pragma once

#include "support/Colours.h"
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"
#include "support/X11Session.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <string>

namespace testsupport::kalvo {

// The cover form shows only the background; the slot's picture is drawn by the main window alone.
inline const QColor kBackground(0, 128, 255);
inline const QColor kSlotPicture(230, 40, 160);
inline const QRect kSlot(300, 200, 200, 150);

// A program folder with Kalvo, one slot at kSlot and the skin's pictures in known colours; the
// settings file only when options are given (none: the launcher asks for it).
inline void MakeFolder(const ProgramFolderFixture& folder, const KeyValues& options, bool withSettings = true)
{
    if (withSettings)
        folder.WriteSettings(options);
    folder.WriteIni("Skins/Default/skin.ini",
        { { "MainWindow", { { "Width", "1024" }, { "Height", "768" }, { "NumberOfImages", "1" } } },
            { "Image01", BoundsKeys(kSlot.top(), kSlot.left(), kSlot.width(), kSlot.height()) } });
    folder.WritePicture("Skins/Default/Background.png", kBackground, QSize(64, 48));
    folder.WritePicture("Skins/Default/Dummy.png", kSlotPicture, QSize(64, 48));
    folder.MakeConfigs(1);
    folder.CopyProgram("Kalvo");
}

// The main window is on top: the slot shows its picture and the background lies around it.
inline bool MainWindowShown()
{
    const QImage screen = Screenshot();
    return !screen.isNull() && Near(screen.pixelColor(kSlot.center()), kSlotPicture)
        && Near(screen.pixelColor(kSlot.topLeft() - QPoint(20, 20)), kBackground);
}

// The window that takes the launcher's keys once MainWindowShown: the active full-screen window
// titled "Wendrix" (without a window manager, any such window).
inline qulonglong MainWindow()
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const auto ids = FindWindows("Wendrix");
    const qulonglong active = ActiveWindow();
    if (ids.contains(active) && WindowGeometry(active).size() == screen)
        return active;
    return 0;
}

// A dock window of the test's own, the stand-in for the desktop's taskbar.
struct Dock {
    QWindow window;
    Dock()
    {
        window.setProperty("_q_xcb_wm_window_type", 0x4);
        window.setGeometry(0, 0, 300, 24);
        window.show();
    }
    bool Shown() { return window.isExposed(); }
    // The window manager may miss the first map of a new window; map it again until it shows.
    bool WaitShown()
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (WaitUntil([&] { return Shown(); }, 3000))
                return true;
            window.hide();
            window.show();
        }
        return false;
    }
};

// What a failed wait saw: the active launcher window and the two pixels MainWindowShown reads.
inline std::string ScreenState()
{
    const QImage screen = Screenshot();
    return QStringLiteral("active window %1, slot %2, background %3")
        .arg(MainWindow())
        .arg(screen.pixelColor(kSlot.center()).name(), screen.pixelColor(kSlot.topLeft() - QPoint(20, 20)).name())
        .toStdString();
}

} // namespace testsupport::kalvo
