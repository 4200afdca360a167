// End-to-end helpers on xdotool and the screen grab.
#include "X11Session.h"
#include "WaitUntil.h"

#include <QFile>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QRegularExpression>
#include <csignal>
#include <unistd.h>

namespace testsupport {
namespace {

// Starts the command, waits up to 10 seconds and returns only its standard output, decoded as
// UTF-8. The exit code is never checked, so a failed command shows up as empty or partial output.
QString Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// xdotool's --name takes a regular expression. Escaping the title and anchoring both ends means a
// title like "Game (1)" matches only that exact title, not titles containing it.
QString Anchored(const QString& title)
{
    return "^" + QRegularExpression::escape(title) + "$";
}

} // namespace

// xdotool prints one decimal id per line, so the list is empty when no visible window matches.
QList<qulonglong> FindWindows(const QString& title)
{
    QList<qulonglong> ids;
    for (const QString& line : Run("xdotool", {"search", "--onlyvisible", "--name", Anchored(title)})
                                   .split('\n', Qt::SkipEmptyParts))
        ids << line.trimmed().toULongLong();
    return ids;
}

// Polls every 100 ms with a plain sleep, so the calling thread's event loop does not run while
// waiting, unlike WaitUntil. When several windows match, the first id xdotool printed is returned.
qulonglong WaitForWindow(const QString& title, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const auto ids = FindWindows(title);
        if (!ids.isEmpty())
            return ids.front();
        QThread::msleep(100);
    }
    return 0;
}

// Empty output converts to 0, which is how "no active window" comes out.
qulonglong ActiveWindow() { return Run("xdotool", {"getactivewindow"}).trimmed().toULongLong(); }

// Reads the KEY=value lines of --shell output and ignores the other keys. moveLeft/moveTop keep
// the size and setWidth/setHeight keep the corner, so the result does not depend on the order of
// the lines. A failed call gives a null rect.
QRect WindowGeometry(qulonglong window)
{
    QRect r;
    for (const QString& line : Run("xdotool", {"getwindowgeometry", "--shell", QString::number(window)}).split('\n')) {
        const auto kv = line.split('=');
        if (kv.size() != 2)
            continue;
        const int v = kv[1].toInt();
        if (kv[0] == "X")
            r.moveLeft(v);
        else if (kv[0] == "Y")
            r.moveTop(v);
        else if (kv[0] == "WIDTH")
            r.setWidth(v);
        else if (kv[0] == "HEIGHT")
            r.setHeight(v);
    }
    return r;
}

QStringList WindowStates(qulonglong window)
{
    // "_NET_WM_STATE(ATOM) = _NET_WM_STATE_ABOVE, _NET_WM_STATE_FOCUSED"
    const QString line = Run("xprop", {"-id", QString::number(window), "_NET_WM_STATE"});
    // Output with no '=' yields an empty list. Otherwise the comma-separated atoms after the first
    // '=' are trimmed one by one.
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return {};
    QStringList states;
    for (const QString& state : line.mid(equals + 1).split(',', Qt::SkipEmptyParts))
        states << state.trimmed();
    return states;
}

void SendKeys(qulonglong window, const QStringList& keys)
{
    // Real key events to the focused window: programs may ignore keys sent to them directly.
    Run("xdotool", QStringList{"windowactivate", "--sync", QString::number(window)});
    // The window is both activated and focused, each waiting with --sync, before any key is typed,
    // so the keys cannot land in the previously focused window.
    Run("xdotool", QStringList{"windowfocus", "--sync", QString::number(window)});
    Run("xdotool", QStringList{"key"} + keys);
}

// Adds a 20 ms delay between keys.
void PressKeys(const QStringList& keys) { Run("xdotool", QStringList{"key", "--delay", "20"} + keys); }

namespace {
// xdotool words that move the pointer to a screen position and let the move land. No --sync: it
// waits for a move forever when the pointer stands there already.
QStringList MoveTo(const QPoint& screenPos)
{
    return {"mousemove", QString::number(screenPos.x()), QString::number(screenPos.y()), "sleep", "0.1"};
}
} // namespace

// A single xdotool invocation chains the move, the pause and the click, so they run in order with
// no gap between separate processes.
void ClickAt(const QPoint& screenPos) { Run("xdotool", MoveTo(screenPos) + QStringList{"click", "1"}); }

bool ClickUntil(const QPoint& screenPos, const std::function<bool()>& condition)
{
    // Up to five clicks, each followed by up to 4 seconds of waiting with the event loop running,
    // so a failure takes about 20 seconds plus xdotool time.
    for (int tap = 0; tap < 5; ++tap) {
        ClickAt(screenPos);
        if (WaitUntil(condition, 4000))
            return true;
    }
    return false;
}

void ClickInWindow(qulonglong window, const QPoint& pos)
{
    // --window makes the coordinates relative to the window's own top-left corner rather than the
    // screen.
    Run("xdotool", {"mousemove", "--window", QString::number(window), QString::number(pos.x()),
                    QString::number(pos.y()), "sleep", "0.1", "click", "1"});
}

void PressAt(const QPoint& screenPos) { Run("xdotool", MoveTo(screenPos) + QStringList{"mousedown", "1"}); }

// Pairs with PressAt. The button goes up wherever the pointer is now, so a test can move the
// pointer in between.
void Release() { Run("xdotool", {"mouseup", "1"}); }

void DragFromTo(const QPoint& from, const QPoint& to)
{
    QStringList args = MoveTo(from) + QStringList{"mousedown", "1"};
    constexpr int steps = 5;
    for (int i = 1; i <= steps; ++i) {
        // QPoint division rounds, so each step lands on the nearest pixel and the last step (i ==
        // steps) is exactly to. For example, from (0,0) to (100,50) the pointer visits (20,10),
        // (40,20) and so on up to (100,50).
        const QPoint at = from + (to - from) * i / steps;
        args << "sleep" << "0.05" << "mousemove" << QString::number(at.x()) << QString::number(at.y());
    }
    args << "sleep" << "0.05" << "mouseup" << "1";
    Run("xdotool", args);
}

void ClickHoldingKeys(const QPoint& screenPos, const QStringList& heldKeys)
{
    // Every key goes down before the click and comes up after it, all within one xdotool run, so
    // the click carries the modifiers.
    QStringList args = MoveTo(screenPos);
    for (const QString& key : heldKeys)
        args << "keydown" << key;
    args << "click" << "1";
    for (const QString& key : heldKeys)
        args << "keyup" << key;
    Run("xdotool", args);
}

QImage Screenshot()
{
    // grabWindow(0) grabs the whole primary screen. Without a screen the result is a null image.
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0).toImage() : QImage();
}

RunningProgram::RunningProgram(const QString& program, const QStringList& arguments, const QString& workingDir)
{
    process_.setWorkingDirectory(workingDir);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // Runs in the child before exec and makes the program lead its own process group. The
    // destructor relies on this to kill the program's children too.
    process_.setChildProcessModifier([] { ::setpgid(0, 0); });
    process_.start(program, arguments);
    // A failed or slow start is not reported here; it shows up later through the state, the exit
    // status or the absence of windows.
    process_.waitForStarted(10000);
}

RunningProgram::~RunningProgram()
{
    if (process_.state() != QProcess::NotRunning) {
        ::kill(-static_cast<pid_t>(process_.processId()), SIGKILL);
        process_.waitForFinished(5000);
    }
}

bool RunningProgram::WaitForExit(int timeoutMs) { return process_.waitForFinished(timeoutMs); }

void RunningProgram::Terminate() { process_.terminate(); }

QByteArray RunningProgram::Maps() const
{
    // processId() is 0 once the program is not running, so the open fails and the result is empty.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process_.processId()));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// Channels are merged, so standard output and standard error come interleaved. Only what has
// arrived since the last read is returned.
QByteArray RunningProgram::Output() { return process_.readAll(); }

} // namespace testsupport
