// The X11 desktop under Xvfb with openbox: windows by title and by process, close requests,
// bringing a minimised window to the front, hiding and showing dock and desktop windows, the
// screen saver and the display size, and closing a started program that ignores the request.
#include "shared/HowUtils.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "support/WaitUntil.h"

using testsupport::WaitUntil;

#include <unistd.h>

namespace {


// Shows the window and waits until it is on screen. Openbox now and then drops the map request
// of a window shown right after another window of the same program went away; showing it again
// gets it through.
template <typename Window> bool ShowExposed(Window& window)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        window.show();
        if (QTest::qWaitForWindowExposed(&window, 3000))
            return true;
        window.hide();
    }
    return false;
}

platform::WindowHandle Handle(QWidget& w) { return static_cast<platform::WindowHandle>(w.winId()); }

// Refuses to close; notes every request in the marker file.
class StubbornWindow : public QWidget {
public:
    explicit StubbornWindow(QString marker)
        : marker_(std::move(marker))
    {
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        QFile file(marker_);
        if (file.open(QIODevice::Append))
            file.write("close\n");
        event->ignore();
    }

private:
    QString marker_;
};

const char* const ChildMarker = "KALVO_TEST_CHILD_MARKER";

} // namespace

// Runs only as the child program of CloseProgramAsksThenEndsTheProgram.
TEST(ChildWindow, Stubborn)
{
    const QString marker = qEnvironmentVariable(ChildMarker);
    if (marker.isEmpty())
        GTEST_SKIP() << "child program only";
    StubbornWindow window(marker);
    window.setWindowTitle("Stubborn child");
    window.resize(200, 100);
    window.show();
    QApplication::exec();
}

// The window manager of the test display may still be starting: wait for it to show a window.
class X11Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsEmpty(ChildMarker))
            return;
        QWidget first;
        first.resize(50, 50);
        if (!ShowExposed(first))
            qWarning("the test display shows no window");
    }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new X11Environment);

TEST(DesktopX11, FindsWindowByTitleAndClosesIt)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    platform::Desktop& desktop = platform::Desktop::System();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Wendrix \u00c9 test"));
    window.resize(300, 200);
    ASSERT_TRUE(ShowExposed(window));

    EXPECT_EQ(desktop.FindWindowByTitle(QStringLiteral("WENDRIX \u00c9 TEST")), Handle(window));
    EXPECT_EQ(desktop.FindWindowByTitle("Wendrix"), 0u);
    EXPECT_EQ(desktop.FindProcessWindow(static_cast<std::uint32_t>(getpid())), Handle(window));
    EXPECT_EQ(desktop.FindProcessWindow(static_cast<std::uint32_t>(getpid()) + 100000), 0u);

    EXPECT_TRUE(desktop.CloseWindow(Handle(window)));
    EXPECT_TRUE(WaitUntil([&] { return !window.isVisible(); }));
    EXPECT_TRUE(WaitUntil([&] {
        return desktop.FindProcessWindow(static_cast<std::uint32_t>(getpid())) == 0;
    })) << "a hidden window is not the process's window";
}

TEST(DesktopX11, MinimisedWindowComesToTheFront)
{
    platform::Desktop& desktop = platform::Desktop::System();
    QWidget target;
    target.setWindowTitle("Target");
    target.resize(300, 200);
    ASSERT_TRUE(ShowExposed(target));
    QWidget other;
    other.setWindowTitle("Other");
    other.resize(300, 200);
    ASSERT_TRUE(ShowExposed(other));
    ASSERT_TRUE(HowUtils::ForceForegroundWindow(Handle(other)));
    EXPECT_EQ(desktop.ForegroundWindow(), Handle(other));

    if (qEnvironmentVariable("KALVO_NO_WM") == "1")
        GTEST_SKIP() << "minimising needs a window manager";
    // A window manager still busy with the new window may drop the request: ask until it acts.
    QDeadlineTimer again(0);
    ASSERT_TRUE(WaitUntil([&] {
        if (again.hasExpired()) {
            target.showMinimized();
            again.setRemainingTime(1000);
        }
        return target.isMinimized() && !target.windowHandle()->isExposed();
    }));

    EXPECT_TRUE(HowUtils::ForceForegroundWindow(Handle(target)));
    EXPECT_EQ(desktop.ForegroundWindow(), Handle(target));
    EXPECT_TRUE(WaitUntil([&] { return !target.isMinimized() && target.windowHandle()->isExposed(); }));
    EXPECT_TRUE(HowUtils::ForceForegroundWindow(Handle(target))) << "already in front";
    EXPECT_FALSE(HowUtils::ForceForegroundWindow(0));
}

TEST(DesktopX11, DockAndDesktopWindowsHiddenAndShownAgain)
{
    platform::Desktop& desktop = platform::Desktop::System();
    // The window-type hints Qt's X11 backend reads from this property: dock 0x4, desktop 0x2.
    QWindow dock;
    dock.setProperty("_q_xcb_wm_window_type", 0x4);
    dock.setGeometry(0, 0, 400, 30);
    QWindow icons;
    icons.setProperty("_q_xcb_wm_window_type", 0x2);
    icons.setGeometry(0, 0, 400, 300);
    QWindow normal;
    normal.setGeometry(50, 50, 200, 100);
    for (QWindow* w : { &dock, &icons, &normal })
        ASSERT_TRUE(ShowExposed(*w));

    desktop.SetTaskbarHidden(true);
    desktop.SetTaskbarHidden(true);
    EXPECT_TRUE(WaitUntil([&] { return !dock.isExposed(); }));
    HowUtils::SetDesktopIconsHidden(1);
    EXPECT_TRUE(WaitUntil([&] { return !icons.isExposed(); }));
    QTest::qWait(100);
    EXPECT_TRUE(normal.isExposed()) << "only dock and desktop windows are hidden";

    desktop.SetTaskbarHidden(false);
    EXPECT_TRUE(WaitUntil([&] { return dock.isExposed(); }));
    desktop.SetTaskbarHidden(false);
    HowUtils::SetDesktopIconsHidden(0);
    EXPECT_TRUE(WaitUntil([&] { return icons.isExposed(); }));
    HowUtils::SetDesktopIconsHidden(0);
    EXPECT_TRUE(dock.isExposed() && icons.isExposed() && normal.isExposed());
}

TEST(DesktopX11, ScreenSaverAndDisplaySize)
{
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_FALSE(HowUtils::IsScreenSaverRunning());

    platform::Display& display = platform::Display::System();
    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(display.CurrentResolution(), size);
    EXPECT_EQ(HowUtils::SetDisplayResolution(size.width(), size.height()), 0);
    EXPECT_EQ(HowUtils::SetDisplayResolution(123, 45), platform::Display::ChangeBadMode);
    EXPECT_EQ(HowUtils::SetDisplayResolution(-1, 45), platform::Display::ChangeBadParam);
    EXPECT_EQ(display.CurrentResolution(), size);
}

TEST(DesktopX11, CloseProgramAsksThenEndsTheProgram)
{
    testsupport::TestFolder folder;
    const QString marker = folder.path("closed.txt");
    qputenv(ChildMarker, marker.toLocal8Bit());
    const HowUtils::ProcessId pid = HowUtils::RunCommand(
        "\"" + QCoreApplication::applicationFilePath() + "\" --gtest_filter=ChildWindow.Stubborn", true);
    qunsetenv(ChildMarker);
    ASSERT_NE(pid, 0u);
    ASSERT_TRUE(WaitUntil([&] { return HowUtils::GetProcessWindow(pid) != 0; }, 15000));
    EXPECT_EQ(
        HowUtils::GetProcessWindow(pid), platform::Desktop::System().FindWindowByTitle("Stubborn child"));

    HowUtils::CloseProgram(QFileInfo(QCoreApplication::applicationFilePath()).fileName(), pid);
    EXPECT_EQ(folder.read("closed.txt"), "close\n") << "the window was asked first";
    EXPECT_TRUE(platform::Process::HasEnded(pid));
    EXPECT_TRUE(
        WaitUntil([] { return platform::Desktop::System().FindWindowByTitle("Stubborn child") == 0; }));
}

TEST(DesktopX11, DocumentsGoToTheDefaultProgram)
{
    // A private default for text files: the handler returns at once, as a program that is
    // already running does when it is handed a file.
    testsupport::TestFolder folder;
    const QString handler = folder.write("handler.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$0.txt\"\n");
    QFile::setPermissions(handler, QFile::permissions(handler) | QFileDevice::ExeOwner);
    folder.write("data/applications/kalvotest.desktop",
        "[Desktop Entry]\nType=Application\nName=Test\nExec=" + handler.toUtf8()
            + " %f\nMimeType=text/plain;\n");
    folder.write("config/mimeapps.list", "[Default Applications]\ntext/plain=kalvotest.desktop\n");
    const QString document = folder.write("a document.txt", "text\n");
    qputenv("XDG_CONFIG_HOME", folder.path("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", folder.path("data").toLocal8Bit());
    qunsetenv("XDG_CURRENT_DESKTOP");

    QStringList reported;
    HowUtils::ShellExecuteWait(document, "", true, [&](const QString& text) { reported << text; });
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_EQ(folder.read("handler.sh.txt"), document.toUtf8() + "\n");

    HowUtils::ShellOpen(document, "");
    EXPECT_TRUE(WaitUntil([&] { return folder.read("handler.sh.txt").count('\n') == 2; }));
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
}
