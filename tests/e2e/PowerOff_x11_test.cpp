// Kalvo on an X display, driven as a cabinet user would: the quit key set in the settings ends it,
// a click on the power-off button opens the PIN pad and the typed PIN quits, and the arrow keys
// move the selection frame to a slot whose game the Enter key starts; a hold that ends in the PIN
// pad leaves the button unpressed.
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"
#include "support/X11Session.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const QColor kBackground(0, 128, 255), kPowerOff(240, 240, 0), kPowerOffDown(0, 160, 80), kPad(20, 20, 20),
    kFrame(255, 0, 0);

// Settings that leave the desktop alone and play nothing, with the test's own keys.
void WriteSettings(const ProgramFolderFixture& folder, const KeyValues& extra)
{
    KeyValues options = { { "EnableSound", "0" }, { "HideTaskbar", "0" }, { "HideDesktopIcons", "0" },
        { "HideMouse", "0" }, { "EnableScreensaverCheck", "0" }, { "AttractModeEnable", "0" },
        { "EnableTransitions", "0" }, { "ClickAnimationDelay", "0" } };
    options += extra;
    folder.WriteSettings(options);
}

// Two slots, a power-off button and solid pictures; the PIN pad's background is dark grey.
void WriteSkin(const ProgramFolderFixture& folder)
{
    folder.WriteIni("Skins/Default/skin.ini",
        { { "MainWindow", { { "Width", "1024" }, { "Height", "768" }, { "NumberOfImages", "2" } } },
            { "Image01", BoundsKeys(100, 100, 200, 150) }, { "Image02", BoundsKeys(100, 400, 200, 150) },
            { "PowerOffImage", BoundsKeys(600, 850, 100, 100) } });
    folder.WritePicture("Skins/Default/Background.png", kBackground, QSize(64, 48));
    folder.WritePicture("Skins/Default/PowerOff.png", kPowerOff, QSize(100, 100));
    folder.WritePicture("Skins/Default/Dummy.png", Qt::gray);
    folder.WritePicture("Skins/Default/PincodeImages/Background.png", kPad, QSize(222, 367));
    folder.MakeConfigs(1);
}

// A stand-in game that leaves a marker file named after it.
void WriteGame(const ProgramFolderFixture& folder, const QString& name)
{
    const QString script = folder.path(name + ".sh");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("#!/bin/sh\ntouch '" + folder.path(name + ".started") + "'\n").toUtf8());
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    folder.WriteGame(1, name, { { "DisplayName", name }, { "Program", script } });
}

bool Shows(const QPoint& at, const QColor& colour) { return Screenshot().pixelColor(at) == colour; }

// The launcher's full-screen main window once it is up and active.
qulonglong MainWindow()
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const qulonglong active = ActiveWindow();
    if (FindWindows("Wendrix").contains(active) && WindowGeometry(active).size() == screen)
        return active;
    return 0;
}

} // namespace

TEST(PowerOffE2E, TheQuitKeyOfTheSettingsEndsKalvo)
{
    ProgramFolderFixture folder;
    WriteSettings(folder, { { "QuitKey", "81" } }); // Q
    WriteSkin(folder);
    folder.CopyProgram("Kalvo");
    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    ASSERT_TRUE(WaitUntil([] { return MainWindow() != 0 && Shows(QPoint(900, 650), kPowerOff); }))
        << kalvo.Output().toStdString();
    SendKeys(MainWindow(), { "Escape" });
    EXPECT_FALSE(kalvo.WaitForExit(1000)) << "Escape is no longer the quit key";
    SendKeys(MainWindow(), { "q" });
    ASSERT_TRUE(kalvo.WaitForExit(15000));
    EXPECT_EQ(kalvo.ExitCode(), 0);
}

TEST(PowerOffE2E, AClickOnThePowerOffButtonAsksForThePinAndTheRightOneQuits)
{
    ProgramFolderFixture folder;
    WriteSettings(folder, { { "UsePoweroffPincode", "1" }, { "PoweroffPincode", "2468" } });
    WriteSkin(folder);
    folder.CopyProgram("Kalvo");
    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    ASSERT_TRUE(WaitUntil([] { return MainWindow() != 0 && Shows(QPoint(900, 650), kPowerOff); }))
        << kalvo.Output().toStdString();

    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    // Each click at another point of the button: xdotool waits for a pointer move before it clicks.
    for (const auto& [pin, at] : { std::pair { "1111", QPoint(900, 650) }, std::pair { "2468", QPoint(910, 660) } }) {
        SCOPED_TRACE(pin);
        ClickAt(at);
        qulonglong pad = 0;
        ASSERT_TRUE(WaitUntil([&] {
            for (qulonglong id : FindWindows("Wendrix"))
                if (WindowGeometry(id).size() == QSize(222, 367))
                    pad = id;
            return pad != 0 && Shows(centre, kPad);
        })) << "the PIN pad did not show";
        EXPECT_EQ(WindowGeometry(pad).center(), centre);
        QStringList keys;
        for (const QChar digit : QString::fromLatin1(pin))
            keys << QString(digit);
        SendKeys(pad, keys + QStringList { "Return" });
        if (QByteArray(pin) == "1111") {
            ASSERT_TRUE(WaitUntil([&] { return !FindWindows("Wendrix").contains(pad); })) << "the pad stayed";
            EXPECT_FALSE(kalvo.WaitForExit(500)) << "a wrong PIN quit";
        }
    }
    ASSERT_TRUE(kalvo.WaitForExit(15000)) << "the right PIN did not quit";
    EXPECT_EQ(kalvo.ExitCode(), 0);
}

TEST(PowerOffE2E, AfterAHoldThatOpensThePinPadTheButtonIsNoLongerPressed)
{
    ProgramFolderFixture folder;
    WriteSettings(folder,
        { { "UsePoweroffDelay", "1" }, { "PoweroffDelay", "2" }, { "UsePoweroffPincode", "1" },
            { "PoweroffPincode", "2468" } });
    WriteSkin(folder);
    folder.WritePicture("Skins/Default/PowerOffDown.png", kPowerOffDown, QSize(100, 100));
    folder.CopyProgram("Kalvo");
    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    const QPoint button(900, 650);
    ASSERT_TRUE(WaitUntil([&] { return MainWindow() != 0 && Shows(button, kPowerOff); }))
        << kalvo.Output().toStdString();

    // Held until the pad opens, let go while the pad is up, then a wrong PIN.
    PressAt(button);
    EXPECT_TRUE(WaitUntil([&] { return Shows(button, kPowerOffDown); })) << "the press picture did not show";
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    qulonglong pad = 0;
    const bool padShown = WaitUntil([&] {
        for (qulonglong id : FindWindows("Wendrix"))
            if (WindowGeometry(id).size() == QSize(222, 367))
                pad = id;
        return pad != 0 && Shows(centre, kPad);
    });
    Release();
    ASSERT_TRUE(padShown) << "the PIN pad did not open at the hold's end";
    SendKeys(pad, { "1", "1", "1", "1", "Return" });
    ASSERT_TRUE(WaitUntil([&] { return !FindWindows("Wendrix").contains(pad); })) << "the pad stayed";
    EXPECT_TRUE(WaitUntil([&] { return Shows(button, kPowerOff); })) << "the button stays pressed";
    EXPECT_FALSE(kalvo.WaitForExit(0)) << "a wrong PIN quit";

    kalvo.Terminate();
    EXPECT_TRUE(kalvo.WaitForExit(15000));
}

TEST(PowerOffE2E, TheArrowKeysMoveTheFrameAndEnterStartsTheFramedGame)
{
    ProgramFolderFixture folder;
    WriteSettings(folder,
        { { "EnableKeyboardNavigation", "1" }, { "FrameColor", "255" }, { "FrameThickness", "6" } });
    WriteSkin(folder);
    WriteGame(folder, "First");
    WriteGame(folder, "Second");
    folder.CopyProgram("Kalvo");
    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    const QPoint frame1(102, 175), frame2(402, 175);
    ASSERT_TRUE(WaitUntil([&] { return MainWindow() != 0 && Shows(frame1, kFrame); }))
        << "slot 1 has no frame\n"
        << kalvo.Output().toStdString();
    EXPECT_FALSE(Shows(frame2, kFrame));

    SendKeys(MainWindow(), { "Right" });
    ASSERT_TRUE(WaitUntil([&] { return Shows(frame2, kFrame) && !Shows(frame1, kFrame); }))
        << "the frame did not move to slot 2";
    SendKeys(MainWindow(), { "Right" });
    ASSERT_TRUE(WaitUntil([&] { return Shows(frame1, kFrame); })) << "the frame did not wrap to slot 1";
    SendKeys(MainWindow(), { "Left", "Return" });
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(folder.path("Second.started")); }))
        << "Enter did not start the framed game";
    EXPECT_FALSE(QFile::exists(folder.path("First.started")));

    kalvo.Terminate();
    EXPECT_TRUE(kalvo.WaitForExit(15000));
}
