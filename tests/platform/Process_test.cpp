// Process module: Windows parameter splitting, command-line resolution, starting children in
// their own group and folder, executable matching, reaping and the group end's safety rule.
#include "platform/Process.h"
#include "support/TestFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include "support/WaitUntil.h"

using testsupport::WaitUntil;

#include <sys/stat.h>
#include <unistd.h>

namespace P = platform::Process;

namespace {

// Prefixes a sh shebang and adds owner execute permission so Start can run the script directly;
// returns its path.
QString WriteScript(const testsupport::TestFolder& folder, const QString& name, const QByteArray& body)
{
    const QString path = folder.write(name, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

// Spins the event loop until check holds or five seconds pass.

bool IsZombieChild(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // No stat file means the process is gone, so it cannot be a zombie.
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The state letter sits one space after the last ')', since the name in parentheses may itself
    // hold blanks or ')'; e.g. "123 (a b) Z 1" gives "Z".
    return text.mid(text.lastIndexOf(')') + 2, 1) == "Z";
}

} // namespace

// Backslashes stay literal except before a quote: 2n of them give n and the quote opens or closes,
// 2n+1 give n and a literal quote; "" inside quotes gives one quote, and an open quote runs to the
// end of the line.
TEST(ProcessSplit, WindowsRules)
{
    const struct {
        const char* line;
        QStringList args;
    } cases[] = {
        { "", {} },
        { "   \t ", {} },
        { "a b\tc", { "a", "b", "c" } },
        { R"("with blank" x)", { "with blank", "x" } },
        { R"(a"b c"d)", { "ab cd" } },
        { R"("")", { "" } },
        { R"(a\\b)", { R"(a\\b)" } },
        { R"(a\"b)", { R"(a"b)" } },
        { R"(a\\"b c")", { R"(a\b c)" } },
        { R"(a\\\"b)", { R"(a\"b)" } },
        { R"("say ""hi""")", { R"(say "hi")" } },
        { R"("unterminated blank)", { "unterminated blank" } },
        { R"(C:\Games\x.exe "C:\Program Files\")", { R"(C:\Games\x.exe)", R"(C:\Program Files")" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(P::SplitParameters(QString::fromUtf8(c.line)), c.args) << c.line;
}

TEST(ProcessSplit, CommandLineFindsProgramWithBlanks)
{
    testsupport::TestFolder folder;
    const QString program = WriteScript(folder, "My Games/run game", "exit 0\n");
    const QString base = folder.path();

    // Unquoted, the first blank-separated word names no file, yet the program with its blank is
    // found and only the rest becomes arguments.
    P::CommandLine unquoted = P::ResolveCommandLine(base + "My Games/run game -f \"a b\"");
    EXPECT_EQ(unquoted.program, program);
    EXPECT_EQ(unquoted.arguments, QStringList({ "-f", "a b" }));

    P::CommandLine quoted = P::ResolveCommandLine("\"" + base + "My Games/run game\" x");
    EXPECT_EQ(quoted.program, program);
    EXPECT_EQ(quoted.arguments, QStringList({ "x" }));

    EXPECT_TRUE(P::ResolveCommandLine(base + "nothing here").program.isEmpty());
    EXPECT_TRUE(P::ResolveCommandLine("").program.isEmpty());
    // A bare name is looked up on PATH.
    EXPECT_FALSE(P::ResolveCommandLine("sh -c true").program.isEmpty()); // bare names use PATH
}

TEST(ProcessStart, ArgumentsFolderAndGroup)
{
    testsupport::TestFolder folder;
    const QString out = folder.path("out.txt");
    // The script writes each argument after the first in brackets, then its working folder, then
    // field 5 of its /proc stat (the process group) and its own pid.
    const QString program = WriteScript(folder, "sub dir/args.sh",
        "out=\"$1\"; shift\n"
        "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$out\"\n"
        "pwd >> \"$out\"\n"
        "cut -d' ' -f5 /proc/$$/stat >> \"$out\"\n"
        "echo $$ >> \"$out\"\n");
    P::StartRequest request;
    request.program = program;
    // Splits into the output path, "two words", say"hi and an empty argument from "".
    request.arguments = P::SplitParameters("\"" + out + "\" \"two words\" say\\\"hi \"\"");
    request.workingFolder = P::FolderOf(program);
    const P::StartResult started = P::Start(request);
    ASSERT_NE(started.pid, 0u) << started.errorText().toStdString();
    // Waiting reaps the child, so afterwards it has ended and is no zombie.
    P::WaitHandlingAllEvents(started.pid);

    const QList<QByteArray> lines = folder.read("out.txt").split('\n');
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], "[two words]");
    EXPECT_EQ(lines[1], "[say\"hi]");
    EXPECT_EQ(lines[2], "[]");
    EXPECT_EQ(QString::fromUtf8(lines[3]), folder.path("sub dir"));
    // Group id equal to pid shows the child leads a process group of its own.
    EXPECT_EQ(lines[4], lines[5]) << "a process group of its own";
    EXPECT_TRUE(P::HasEnded(started.pid));
    EXPECT_FALSE(IsZombieChild(static_cast<pid_t>(started.pid)));
}

TEST(ProcessStart, FailuresGiveNoProcess)
{
    testsupport::TestFolder folder;
    const QString plain = folder.write("plain.txt", "text");
    // A missing file, a plain text file and an empty path must each give pid 0 with an error code
    // and text.
    for (const QString& program : { folder.path("missing"), plain, QString() }) {
        P::StartRequest request;
        request.program = program;
        const P::StartResult started = P::Start(request);
        EXPECT_EQ(started.pid, 0u) << program.toStdString();
        EXPECT_NE(started.error, 0);
        EXPECT_FALSE(started.errorText().isEmpty());
    }
    EXPECT_FALSE(P::IsExecutableFile(plain));
    EXPECT_FALSE(P::IsExecutableFile(folder.path()));
}

TEST(ProcessStart, UnwaitedChildrenAreReaped)
{
    // These children are never waited on; their /proc entries must still disappear, so they get
    // reaped without a wait.
    std::vector<pid_t> pids;
    for (int i = 0; i < 3; ++i) {
        P::StartRequest request;
        request.program = P::FindExecutable("true");
        const P::StartResult started = P::Start(request);
        ASSERT_NE(started.pid, 0u);
        pids.push_back(static_cast<pid_t>(started.pid));
    }
    EXPECT_TRUE(WaitUntil([&] {
        for (pid_t pid : pids)
            if (QFile::exists(QStringLiteral("/proc/%1").arg(pid)))
                return false;
        return true;
    })) << "ended children must not stay zombies";
}

TEST(ProcessLookup, MatchesExecutableByNameWithoutCase)
{
    testsupport::TestFolder folder;
    const QString script = WriteScript(folder, "Pre-Game.sh", "sleep 5\n");
    P::StartRequest request;
    request.program = script;
    const P::StartResult started = P::Start(request);
    ASSERT_NE(started.pid, 0u);
    // The kernel names the process after the script only once the interpreter has started.
    bool seen = WaitUntil([&] {
        for (const P::ProcessEntry& entry : P::Snapshot())
            if (entry.pid == started.pid && entry.command == "Pre-Game.sh")
                return true;
        return false;
    });
    ASSERT_TRUE(seen);
    P::ProcessEntry entry;
    for (const P::ProcessEntry& e : P::Snapshot())
        if (e.pid == started.pid)
            entry = e;
    // The group equals the pid, as Start puts each child in its own group.
    EXPECT_EQ(entry.group, started.pid);
    for (const char* name : { "Pre-Game.sh", "PRE-GAME.SH", "pre-game.sh" })
        EXPECT_TRUE(P::MatchesExecutable(entry, name)) << name;
    EXPECT_TRUE(P::MatchesExecutable(entry, script));
    // Partial names, the empty name and another program's name must not match.
    for (const char* name : { "Pre-Game", "pre", "", "sleep" })
        EXPECT_FALSE(P::MatchesExecutable(entry, name)) << name;
    // Only a to z are folded, as on the system the names come from.
    P::ProcessEntry accented;
    accented.executable = QStringLiteral("/opt/\u00e9t\u00e9");
    // É against é differs beyond a to z, so no match; only the ASCII letters may differ in case.
    EXPECT_FALSE(P::MatchesExecutable(accented, QStringLiteral("\u00c9T\u00c9")));
    EXPECT_TRUE(P::MatchesExecutable(accented, QStringLiteral("\u00e9T\u00e9")));

    // Ends the group this module started, given a wait of 200, and it must have ended after.
    EXPECT_TRUE(P::EndProcessGroup(started.pid, 200));
    EXPECT_TRUE(P::HasEnded(started.pid));
}

TEST(ProcessEnd, NeverTouchesProcessesStartedElsewhere)
{
    QProcess other;
    other.start("sleep", { "5" });
    ASSERT_TRUE(other.waitForStarted());
    const auto pid = static_cast<P::ProcessId>(other.processId());
    // A child started by QProcess is not one of this module's, so ending its group is refused; pid
    // 0, which in POSIX kill names the caller's own group, is refused too.
    EXPECT_FALSE(P::EndProcessGroup(pid, 100));
    EXPECT_FALSE(P::EndProcessGroup(0, 100));
    // The refused calls must leave the process running.
    EXPECT_EQ(other.state(), QProcess::Running);
    other.kill();
    other.waitForFinished();
}
