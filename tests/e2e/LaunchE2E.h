// Kalvo starting a waited game for real, shared by the runs with and without a window manager: a
// game whose window takes no input focus shows over the launcher while it runs, and the
// launcher's page comes back once it has ended.
#pragma once

#include "KalvoE2E.h"
#include "support/Colours.h"
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"
#include "support/X11Session.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace testsupport::kalvo {

inline void NoFocusGameShowsWhileItRuns()
{
    ProgramFolderFixture folder;
    MakeFolder(folder,
        { { "EnableSound", "0" }, { "HideTaskbar", "0" }, { "HideDesktopIcons", "0" }, { "HideMouse", "0" },
            { "EnableScreensaverCheck", "0" }, { "AttractModeEnable", "0" }, { "EnableTransitions", "0" } });
    // The game's window lies beside the slot, over the launcher's background.
    const QColor game(16, 192, 32);
    folder.WriteGame(1, "Eyes",
        { { "DisplayName", "Eyes" }, { "Program", BinaryDir() + "/tests/NoFocusWindow" },
            { "Parameters", "600 400 200 150 10c020" }, { "Wait", "1" } });

    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    ASSERT_TRUE(WaitUntil(MainWindowShown)) << ScreenState() << "\n" << kalvo.Output().toStdString();
    ClickAt(kSlot.center());
    qulonglong window = 0;
    ASSERT_TRUE(WaitUntil([&] {
        const auto ids = FindWindows("No focus");
        window = ids.isEmpty() ? 0 : ids.front();
        return window != 0;
    })) << "the game did not start\n"
        << kalvo.Output().toStdString();
    const QPoint inside = WindowGeometry(window).center();
    EXPECT_TRUE(WaitUntil([&] { return Near(Screenshot().pixelColor(inside), game); }))
        << "the game's window is covered: " << Screenshot().pixelColor(inside).name().toStdString();

    // The game ends (its connection to the display is cut) and the launcher's page is back on top.
    QProcess::execute("xdotool", { "windowkill", QString::number(window) });
    EXPECT_TRUE(WaitUntil(MainWindowShown)) << "the launcher did not come back: " << ScreenState();

    kalvo.Terminate();
    EXPECT_TRUE(kalvo.WaitForExit(15000));
}

} // namespace testsupport::kalvo
