// Process routines of the utility unit with small child scripts: arguments arrive intact, each
// wait handles events its own way, failures, closing one program among namesakes, no zombies.
#include "shared/HowUtils.h"
#include "support/TestFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/WaitUntil.h"

using testsupport::WaitUntil;

#include <cstring>
#include <unistd.h>

namespace {

QString WriteScript(const testsupport::TestFolder& folder, const QString& name, const QByteArray& body)
{
    // Adds the shell line and the owner's execute permission, so the file can be started as a
    // program.
    const QString path = folder.write(name, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}


// Tests "ended" rather than "running", so a pid that is gone or reaped also counts as not alive.
bool Alive(HowUtils::ProcessId pid) { return !platform::Process::HasEnded(pid); }

// Children of this process that have ended but were not reaped.
int ZombieChildren()
{
    int zombies = 0;
    const QString self = QString::number(getpid());
    for (const QString& name : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + name + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The process name in parentheses may contain blanks, so fields are split after the last
        // ')'. Skipping ") " leaves the state first and the parent pid second.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[0] == "Z" && fields[1] == self.toUtf8())
            ++zombies;
    }
    return zombies;
}

// Records what the routines ask of the desktop.
class RecordingDesktop : public platform::Desktop {
public:
    platform::WindowHandle window = 0;
    std::vector<std::uint32_t> lookedUp;
    std::vector<platform::WindowHandle> closed;
    platform::WindowHandle FindWindowByTitle(const QString&) override { return 0; }
    // Records each pid asked about and answers with the preset window, so a test can check which
    // process was looked up.
    platform::WindowHandle FindProcessWindow(std::uint32_t pid) override
    {
        lookedUp.push_back(pid);
        return window;
    }
    // Records the window and reports success without touching any real window.
    bool CloseWindow(platform::WindowHandle w) override
    {
        closed.push_back(w);
        return true;
    }
    bool ForceForegroundWindow(platform::WindowHandle) override { return false; }
    platform::WindowHandle ForegroundWindow() override { return 0; }
    void SetTaskbarHidden(bool) override { }
    void SetDesktopIconsHidden(bool) override { }
    bool IsScreenSaverRunning() override { return false; }
};

class HowUtilsProcess : public ::testing::Test {
protected:
    testsupport::TestFolder folder;
    // Writes its arguments, one per line in brackets, to args.txt beside itself, after a pause.
    QString ArgsScript(const QString& name = "args.sh", const char* pause = "0.3")
    {
        // The brackets make blanks, quotes and empty arguments visible in args.txt. Its relative
        // path puts the file in whatever folder the script is started in.
        return WriteScript(folder, name,
            QByteArray("sleep ") + pause
                + "\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > args.txt\n");
    }
    QByteArray Args() { return folder.read("args.txt"); }
};

} // namespace

TEST_F(HowUtilsProcess, ShellExecuteWaitHandlesEventsAndKeepsArguments)
{
    const QString script = ArgsScript("with blank.sh");
    bool fired = false;
    // The timer fires after 20 ms, well within the script's 0.3 s pause, so it can only have fired
    // if events ran during the wait.
    QTimer::singleShot(20, [&] { fired = true; });
    QStringList reported;
    // The doubled quotes inside a quoted argument give one literal quote. The two backslashes
    // reach the script unchanged, as the expected text shows.
    HowUtils::ShellExecuteWait(script, R"("two words" "say ""hi""" back\\slash)", true,
        [&](const QString& text) { reported << text; });
    EXPECT_TRUE(fired) << "timers run during the wait";
    EXPECT_EQ(Args(), "[two words]\n[say \"hi\"]\n[back\\\\slash]\n");
    // A successful start reports nothing through the callback.
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(HowUtilsProcess, RunProgramWaitLeavesTimersQueued)
{
    const QString script = ArgsScript();
    bool fired = false;
    QTimer::singleShot(20, [&] { fired = true; });
    HowUtils::RunProgram(script, "", HowUtils::SW_SHOWNORMAL, true);
    EXPECT_EQ(Args(), "") << "empty parameters give no argument";
    // RunProgram waits through the 0.3 s pause without running events, so the 20 ms timer is still
    // queued when it returns.
    EXPECT_FALSE(fired) << "the timer must wait for the caller's event loop";
    EXPECT_TRUE(WaitUntil([&] { return fired; }));
}

// A Program typed with its arguments starts the program with them, in the program's folder.
TEST_F(HowUtilsProcess, RunProgramResolvesArgumentsTypedIntoTheFile)
{
    const QString plain = ArgsScript("game.sh", "0");
    const QString blank = ArgsScript("my game.sh", "0");
    const struct {
        QString file, parameters;
        QByteArray args;
    } cases[] = {
        { plain + " --full", "", "[--full]\n" },
        { plain + " --full", "-x \"a b\"", "[--full]\n[-x]\n[a b]\n" },
        { "\"" + blank + "\" --full", "", "[--full]\n" },
        { blank, "--full", "[--full]\n" }, // a whole name with a blank is one program
    };
    for (const auto& c : cases) {
        QFile::remove(folder.path("args.txt"));
        // args.txt is removed first, so each result comes from this run alone. Arguments typed
        // after the program come before the parameters, and the file appears in the script's own
        // folder.
        HowUtils::RunProgram(c.file, c.parameters, HowUtils::SW_SHOWNORMAL, true);
        EXPECT_EQ(Args(), c.args) << c.file.toStdString();
    }
}

TEST_F(HowUtilsProcess, RunProgramRefusesOverlongCommandLine)
{
    const QString script = ArgsScript("a.sh", "0");
    // The length of the parameters that still fits: the limit, less the script path, less 1 for
    // the blank between them.
    const int room = HowUtils::MaxCommandLine - int(script.size()) - 1;
    HowUtils::RunProgram(script, QString(room + 1, 'x'), HowUtils::SW_SHOWNORMAL, true);
    // One character too many and nothing is started: args.txt is never written.
    EXPECT_FALSE(QFile::exists(folder.path("args.txt"))) << "refused, not cut";
    HowUtils::RunProgram(script, QString(room, 'x'), HowUtils::SW_SHOWNORMAL, true);
    EXPECT_EQ(Args(), "[" + QByteArray(room, 'x') + "]\n");
}

TEST_F(HowUtilsProcess, FailedStarts)
{
    const QString missing = folder.path("missing.exe");
    QStringList reported;
    auto report = [&](const QString& text) { reported << text; };
    const HowUtils::StartOutcome shell = HowUtils::ShellExecuteWait(missing, "", true, report);
    ASSERT_EQ(reported.size(), 1);
    // ShellExecuteWait reports one message naming the path and the system's text for the error,
    // and returns the same text as its reason.
    EXPECT_EQ(reported[0], "Cannot start \"" + missing + "\": " + QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_FALSE(shell.started);
    EXPECT_EQ(shell.reason, QString::fromLocal8Bit(std::strerror(ENOENT)));

    // RunProgram shows nothing; its outcome tells why.
    const QString script = folder.write("not executable.sh", "#!/bin/sh\n");
    // A missing file gives ENOENT, while a file without execute permission and a folder both give
    // EACCES.
    const std::pair<QString, int> runs[] = { { missing, ENOENT }, { script, EACCES }, { folder.path(), EACCES } };
    for (const auto& [file, error] : runs) {
        const HowUtils::StartOutcome run = HowUtils::RunProgram(file, "", HowUtils::SW_SHOWNORMAL, true);
        EXPECT_FALSE(run.started) << file.toStdString();
        EXPECT_EQ(run.reason, QString::fromLocal8Bit(std::strerror(error))) << file.toStdString();
    }
    // A parameter of the full limit, plus the path, is over the limit, so nothing starts, whether
    // or not the call waits.
    EXPECT_FALSE(HowUtils::RunProgram(script, QString(HowUtils::MaxCommandLine, 'x'), 1, false).started);

    // RunCommand returns pid 0 when nothing was started, including for an empty command.
    EXPECT_EQ(HowUtils::RunCommand(missing + " x", true), 0u);
    EXPECT_EQ(HowUtils::RunCommand("", false), 0u);
    // ShellOpen has no result to check here; the call just has to return.
    HowUtils::ShellOpen(missing, "");
    EXPECT_FALSE(HowUtils::KillProcess("no-such-program-here"));
    EXPECT_FALSE(HowUtils::IsProcessRunning("no-such-program-here"));
    // Asking for the window of pid 0 returns no window.
    EXPECT_EQ(HowUtils::GetProcessWindow(0), 0u);
}

TEST_F(HowUtilsProcess, RunCommandGivesIdentifierWithQuietOutput)
{
    const QString script = WriteScript(folder, "pre game.sh", "echo noise; echo more >&2; pwd > \"$1\"\n");
    const HowUtils::ProcessId pid
        = HowUtils::RunCommand("\"" + script + "\" \"" + folder.path("where.txt") + "\"", true);
    ASSERT_NE(pid, 0u);
    EXPECT_TRUE(WaitUntil([&] { return !Alive(pid); }));
    // The script writes its working folder, which is the test's current folder, not the script's
    // folder as with RunProgram.
    EXPECT_EQ(folder.read("where.txt").trimmed(), QDir::currentPath().toUtf8());
}

TEST_F(HowUtilsProcess, CloseProgramEndsOnlyTheGivenProgram)
{
    // Ignores the polite request: only the end of its group stops it. The name is this test
    // run's own (longer than the kernel's 15-character process name), so a kill by name here
    // never reaches another run.
    const QString name = QString("Stubborn-%1.sh").arg(getpid());
    // The loop keeps the script alive, and the empty TERM trap makes it ignore a polite end.
    const QString script = WriteScript(folder, name, "trap '' TERM\nwhile :; do sleep 0.05; done\n");
    const HowUtils::ProcessId first = HowUtils::RunCommand(script, true);
    const HowUtils::ProcessId second = HowUtils::RunCommand(script, true);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    // Waits until the copies show up under the name given in lower case, so a match does not
    // depend on case.
    ASSERT_TRUE(WaitUntil([&] { return HowUtils::IsProcessRunning(name.toLower()); }));

    RecordingDesktop desktop;
    desktop.window = 4242;
    // Closing by pid looks up only the first copy's window, closes it and ends that copy, although
    // the name matches both copies.
    HowUtils::CloseProgram(name, first, desktop);
    EXPECT_EQ(desktop.lookedUp, std::vector<std::uint32_t> { first });
    EXPECT_EQ(desktop.closed, std::vector<platform::WindowHandle> { 4242 });
    EXPECT_FALSE(Alive(first));
    EXPECT_TRUE(Alive(second)) << "a namesake started elsewhere lives on";

    RecordingDesktop none;
    HowUtils::CloseProgram(name, 0, none);
    EXPECT_TRUE(none.lookedUp.empty());
    EXPECT_TRUE(none.closed.empty());
    EXPECT_TRUE(Alive(second)) << "identifier 0: nothing was started, nothing is ended";

    // KillProcess matches the name in upper case too, and ends the remaining copy.
    EXPECT_TRUE(HowUtils::KillProcess(name.toUpper()));
    EXPECT_TRUE(WaitUntil([&] { return !Alive(second) && !HowUtils::IsProcessRunning(name); }));
    // Every ended child must have been reaped, so none stays as a zombie of this process.
    EXPECT_TRUE(WaitUntil([] { return ZombieChildren() == 0; }));
}

TEST_F(HowUtilsProcess, KillProcessEndsEveryCopy)
{
    const QString name = QString("copy-%1.sh").arg(getpid());
    const QString script = WriteScript(folder, name, "sleep 30\n");
    const HowUtils::ProcessId a = HowUtils::RunCommand(script, true);
    // One copy is started with each value of RunCommand's second argument, so the kill must find
    // copies started either way.
    const HowUtils::ProcessId b = HowUtils::RunCommand(script, false);
    // Waits until both pids are in the process list under the script's name, so the kill is not
    // run before the copies can be matched.
    ASSERT_TRUE(WaitUntil([&] {
        int seen = 0;
        for (const auto& entry : platform::Process::Snapshot())
            if ((entry.pid == a || entry.pid == b) && platform::Process::MatchesExecutable(entry, name))
                ++seen;
        return seen == 2;
    }));
    EXPECT_TRUE(HowUtils::KillProcess(name));
    EXPECT_TRUE(WaitUntil([&] { return !Alive(a) && !Alive(b); }));
    // Once no copy is left, a second kill finds none and returns false.
    EXPECT_FALSE(HowUtils::KillProcess(name));
    EXPECT_TRUE(WaitUntil([] { return ZombieChildren() == 0; }));
}
