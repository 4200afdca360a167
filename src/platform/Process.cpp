// Linux side of the process module: posix_spawn, pidfd-driven reaping, /proc lookups.
#include "platform/Process.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <set>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform::Process {

namespace {

bool GroupEmpty(pid_t group);

// Keeps every started child until it is reaped. A pidfd per child wakes the event loop when the
// child ends, so children that nobody waits for never linger as zombies. The groups started here
// are remembered while they may still have members, so only those are ever signalled: once a
// group is empty its number may be given to someone else.
class Reaper {
public:
    static Reaper& instance()
    {
        // Never destroyed: notifiers must not outlive the application's event dispatcher.
        static Reaper* reaper = new Reaper;
        return *reaper;
    }

    // Registers a child just spawned, after first reaping tracked children that have already
    // ended. The pidfd notifier is made only on the application's main thread, since a socket
    // notifier belongs to its thread's event loop; elsewhere, or when the pidfd cannot be opened,
    // the child is reaped by a later sweep, ended or waitEnded. The pid also names its group,
    // because Start makes each child lead a group of its own.
    void add(pid_t pid)
    {
        sweep();
        Child child;
        // The library declares pidfd_open without C linkage here; ask the kernel directly.
        child.pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        if (child.pidfd >= 0 && QCoreApplication::instance()
            && QThread::currentThread() == QCoreApplication::instance()->thread()) {
            child.notifier = new QSocketNotifier(child.pidfd, QSocketNotifier::Read);
            // The kernel makes a pidfd readable once its process exits, so ended reaps the zombie
            // from the event loop.
            QObject::connect(child.notifier, &QSocketNotifier::activated, [this, pid] { ended(pid); });
        }
        children_[pid] = child;
        started_.insert(pid);
        groups_.insert(pid);
    }

    // started_ never shrinks, so a pid already reaped here still counts as started here, and ended
    // reports it as ended without asking the system.
    bool startedHere(pid_t pid) const { return started_.count(pid) != 0; }

    // Whether pid leads a group started here that may still have members.
    bool groupMayLive(pid_t pid)
    {
        // A group is forgotten once its leader is reaped and no live process carries its number; a
        // leader still tracked keeps the group alive without a scan of /proc.
        if (!groups_.count(pid))
            return false;
        if (children_.count(pid) || !GroupEmpty(pid))
            return true;
        groups_.erase(pid);
        return false;
    }

    // Whether pid has ended; reaps it when it is an unreaped child of ours.
    bool ended(pid_t pid)
    {
        // An untracked pid is either one already reaped here, which has ended, or someone else's,
        // which is probed through the system.
        auto it = children_.find(pid);
        if (it == children_.end()) {
            if (startedHere(pid))
                return true;
            return ForeignEnded(pid);
        }
        int status = 0;
        // WNOHANG makes this a check rather than a wait; any result other than 0, the pid itself
        // or an error, drops the entry.
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == 0)
            return false;
        drop(it);
        return true;
    }

    // Waits up to timeoutMs for pid to end, without handling any event.
    bool waitEnded(pid_t pid, int timeoutMs)
    {
        auto it = children_.find(pid);
        // With a pidfd, one poll sleeps until the child exits or the time runs out; either way
        // ended then gives the answer and reaps it.
        if (it != children_.end() && it->second.pidfd >= 0) {
            pollfd p { it->second.pidfd, POLLIN, 0 };
            while (poll(&p, 1, timeoutMs) < 0 && errno == EINTR) { }
            return ended(pid);
        }
        // Without a pidfd, ended is polled every 5 ms until the deadline; with timeoutMs 20 that
        // is about four checks.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (ended(pid))
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void sweep()
    {
        for (auto it = children_.begin(); it != children_.end();) {
            int status = 0;
            if (waitpid(it->first, &status, WNOHANG) != 0)
                it = drop(it);
            else
                ++it;
        }
    }

private:
    struct Child {
        int pidfd = -1;
        QSocketNotifier* notifier = nullptr;
    };

    // Releases what is held for a child and returns the next entry. The notifier is disabled and
    // deleted later, not at once, since drop can run from inside that notifier's own activated
    // signal. The group goes too when no live process is left in it.
    std::map<pid_t, Child>::iterator drop(std::map<pid_t, Child>::iterator it)
    {
        if (it->second.notifier) {
            it->second.notifier->setEnabled(false);
            it->second.notifier->deleteLater();
        }
        if (it->second.pidfd >= 0)
            close(it->second.pidfd);
        const pid_t pid = it->first;
        it = children_.erase(it);
        if (GroupEmpty(pid))
            groups_.erase(pid);
        return it;
    }

    static bool ForeignEnded(pid_t pid)
    {
        // Signal 0 only checks existence: ESRCH means no such process, while EPERM means it exists
        // under another user, so its state is read from /proc.
        if (kill(pid, 0) != 0 && errno == ESRCH)
            return true;
        // A zombie of someone else has ended too.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // An unreadable stat file is taken to mean the process is gone.
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray text = stat.readAll();
        // The command name in parentheses may itself hold ')' and blanks, so the last ')' is used,
        // and the state letter follows it after one blank. Example: "12 (a) b) Z 1" gives 'Z'.
        const int close = text.lastIndexOf(')');
        return close < 0 || close + 2 >= text.size() || text[close + 2] == 'Z' || text[close + 2] == 'X';
    }

    std::map<pid_t, Child> children_;
    std::set<pid_t> started_;
    std::set<pid_t> groups_;
};

// Everything after the last slash; a name without one comes back whole, as lastIndexOf then gives
// -1.
QString BaseName(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

// The system's comparison: only a to z are folded.
QString AsciiUpper(const QString& text)
{
    // Example: "run.sh" becomes "RUN.SH", while "é" is left as it is.
    QString upper = text;
    for (QChar& c : upper)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return upper;
}

} // namespace

namespace {

// Reads a small /proc file whole; empty when it cannot be read.
QByteArray ReadProcFile(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray bytes;
    char buffer[4096];
    // Reading stops at end of file, on an error, or after the first read that brings the total to
    // 8192 bytes or more, so at most 12287 bytes are kept.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        bytes.append(buffer, n);
        if (bytes.size() >= 8192)
            break;
    }
    ::close(fd);
    return bytes;
}

// Visits every live process with its stat fields; the visitor fills in what it needs.
template <typename Visit> void ForEachProcess(Visit visit)
{
    DIR* proc = opendir("/proc");
    if (!proc)
        return;
    // Only all-digit names under /proc are processes; "self" and other entries fail the parse and
    // are skipped.
    while (const dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const unsigned long pid = std::strtoul(entry->d_name, &end, 10);
        if (pid == 0 || *end != '\0')
            continue;
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%lu/stat", pid);
        const QByteArray text = ReadProcFile(path);
        const int open = text.indexOf('(');
        const int close = text.lastIndexOf(')');
        if (open < 0 || close < open || close + 2 >= text.size())
            continue;
        // Zombies and dead tasks are skipped, so a group whose only members left are zombies
        // counts as empty in GroupEmpty.
        const char state = text[close + 2];
        if (state == 'Z' || state == 'X')
            continue;
        // state ppid pgrp ...
        const QList<QByteArray> fields = text.mid(close + 2, 64).split(' ');
        if (fields.size() < 3)
            continue;
        visit(ProcessId(pid), ProcessId(fields[2].toUInt()), text.mid(open + 1, close - open - 1));
    }
    closedir(proc);
}

} // namespace

QString StartResult::errorText() const { return QString::fromLocal8Bit(std::strerror(error)); }

// Splits on blanks and tabs outside double quotes. Backslashes are literal unless a quote follows;
// then each pair gives one backslash, and an odd one left over makes the quote literal. Inside
// quotes, two quotes in a row give one literal quote. Examples: a "b c" gives a and b c; three
// backslashes before a quote give one backslash and a quote.
QStringList SplitParameters(const QString& parameters)
{
    QStringList arguments;
    const int n = parameters.size();
    int i = 0;
    for (;;) {
        while (i < n && (parameters[i] == QLatin1Char(' ') || parameters[i] == QLatin1Char('\t')))
            ++i;
        if (i >= n)
            break;
        QString argument;
        bool quoted = false;
        while (i < n) {
            const QChar c = parameters[i];
            if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t')))
                break;
            if (c == QLatin1Char('\\')) {
                int slashes = 0;
                while (i < n && parameters[i] == QLatin1Char('\\')) {
                    ++slashes;
                    ++i;
                }
                if (i < n && parameters[i] == QLatin1Char('"')) {
                    argument += QString(slashes / 2, QLatin1Char('\\'));
                    if (slashes % 2 == 1) {
                        argument += QLatin1Char('"');
                        ++i;
                    }
                } else {
                    argument += QString(slashes, QLatin1Char('\\'));
                }
                continue;
            }
            if (c == QLatin1Char('"')) {
                if (quoted && i + 1 < n && parameters[i + 1] == QLatin1Char('"')) {
                    argument += QLatin1Char('"');
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            argument += c;
            ++i;
        }
        // A lone pair of quotes yields an empty argument, since any non-blank start produces one.
        arguments << argument;
    }
    return arguments;
}

CommandLine ResolveCommandLine(const QString& commandLine)
{
    CommandLine result;
    const QString line = commandLine.trimmed();
    // A leading quote delimits the program name exactly, and with no closing quote the rest of the
    // line is the name; arguments are split only when the program is found.
    if (line.startsWith(QLatin1Char('"'))) {
        const int close = line.indexOf(QLatin1Char('"'), 1);
        const QString name = close < 0 ? line.mid(1) : line.mid(1, close - 1);
        result.program = FindExecutable(name);
        if (!result.program.isEmpty())
            result.arguments = SplitParameters(close < 0 ? QString() : line.mid(close + 1));
        return result;
    }
    // Each blank ends a candidate program name, shortest first, as the system tries them.
    int end = 0;
    // Example: for "/opt/my tool/run -v", "/opt/my", then "/opt/my tool/run", then the whole line
    // are tried; the first executable found wins, and the rest of the line from its blank becomes
    // the arguments. At the line's end, ++end passes its length and the loop stops.
    while (end <= line.size()) {
        end = line.indexOf(QLatin1Char(' '), end);
        if (end < 0)
            end = line.size();
        const QString name = line.left(end);
        const QString program = FindExecutable(name);
        if (!program.isEmpty()) {
            result.program = program;
            result.arguments = SplitParameters(line.mid(end));
            return result;
        }
        ++end;
    }
    return result;
}

QString FindExecutable(const QString& name)
{
    if (name.isEmpty())
        return {};
    // A name with a slash is a path, taken relative to the current folder; a bare name is searched
    // on PATH first, then in the current folder.
    if (name.contains(QLatin1Char('/')))
        return IsExecutableFile(name) ? QFileInfo(name).absoluteFilePath() : QString();
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty())
        return onPath;
    return IsExecutableFile(name) ? QFileInfo(name).absoluteFilePath() : QString();
}

bool IsExecutableFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QByteArray bytes = QFile::encodeName(path);
    struct stat st { };
    // Only a regular file the process may execute passes; a directory fails even when it is
    // searchable.
    return ::stat(bytes.constData(), &st) == 0 && S_ISREG(st.st_mode)
        && ::access(bytes.constData(), X_OK) == 0;
}

QString FolderOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    // Examples: "/bin/ls" gives "/bin", "/ls" gives "/", and "ls" gives an empty string, which
    // Start reads as keeping the current folder.
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

StartResult Start(const StartRequest& request)
{
    StartResult result;
    if (request.program.isEmpty()) {
        result.error = ENOENT;
        return result;
    }
    // The working folder is entered before exec, so a relative program must not depend on it.
    const QByteArray program = QFile::encodeName(QFileInfo(request.program).absoluteFilePath());
    // argv[0] is the absolute program path; argv points into args, which must outlive the
    // posix_spawn call.
    std::vector<QByteArray> args;
    args.push_back(program);
    for (const QString& a : request.arguments)
        args.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads stdin from /dev/null; with quietOutput, stdout goes there too and stderr is
    // duplicated from it, otherwise both are inherited.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (request.quietOutput) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    const QByteArray folder = QFile::encodeName(request.workingFolder);
    if (!folder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    // Every descriptor from 3 upward is closed in the child, so only the three standard streams
    // are inherited.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Group 0 makes the child lead a new process group numbered by its own pid, which is what the
    // Reaper records and EndProcessGroup signals. The child starts with nothing blocked and every
    // signal that can be handled reset to default, since a blocked mask and ignored signals would
    // otherwise carry over through exec; SIGKILL and SIGSTOP are left out as their handling cannot
    // change.
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t all;
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigdefault(&attributes, &all);

    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.constData(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself rather than setting errno; no child exists then,
    // and nothing is registered.
    if (error != 0) {
        result.error = error;
        return result;
    }
    Reaper::instance().add(pid);
    result.pid = static_cast<ProcessId>(pid);
    return result;
}

StartResult OpenWithDefault(const QString& file)
{
    StartRequest request;
    request.program = FindExecutable(QStringLiteral("xdg-open"));
    if (request.program.isEmpty()) {
        StartResult result;
        result.error = ENOENT;
        return result;
    }
    request.arguments << file;
    // The file's own folder becomes the working folder; a bare file name keeps the current one.
    request.workingFolder = FolderOf(file);
    return Start(request);
}

// pid 0 stands for no process and counts as ended.
bool HasEnded(ProcessId pid) { return pid == 0 || Reaper::instance().ended(static_cast<pid_t>(pid)); }

namespace {
// Set once by EndWaits (from an event handler the waits themselves run); never cleared.
bool g_waitsEnded = false;
} // namespace

void WaitHandlingAllEvents(ProcessId pid, int stepMs)
{
    if (pid == 0)
        return;
    // Each round blocks up to stepMs on the process, then handles every pending event; an EndWaits
    // call from one of those events stops the wait at its next check, whether or not the process
    // has ended.
    while (!g_waitsEnded && !Reaper::instance().waitEnded(static_cast<pid_t>(pid), stepMs))
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WaitRepaintingOnly(ProcessId pid)
{
    if (pid == 0)
        return;
    // Timers are left out and input is deferred: both reach the caller after the wait, in order.
    const auto flags
        = QEventLoop::ProcessEventsFlags(QEventLoop::ExcludeUserInputEvents) | QEventLoop::X11ExcludeTimers;
    // Steps of 20 ms keep repaints flowing while the process runs.
    while (!g_waitsEnded && !Reaper::instance().waitEnded(static_cast<pid_t>(pid), 20))
        QCoreApplication::processEvents(flags);
}

void EndWaits() { g_waitsEnded = true; }

namespace {
// Scans all of /proc on every call.
bool GroupEmpty(pid_t group)
{
    bool empty = true;
    ForEachProcess([&](ProcessId, ProcessId g, const QByteArray&) {
        if (static_cast<pid_t>(g) == group)
            empty = false;
    });
    return empty;
}
} // namespace

// Returns false when there is nothing to end: pid 0, a group not started here or already empty, or
// one already gone. Otherwise SIGTERM goes to the whole group, which gets graceMs to empty,
// checked every 20 ms; then SIGKILL follows and the leader gets up to one second to be reaped.
// True means a signal was sent.
bool EndProcessGroup(ProcessId pid, int graceMs)
{
    const auto group = static_cast<pid_t>(pid);
    Reaper& reaper = Reaper::instance();
    if (pid == 0 || !reaper.groupMayLive(group))
        return false;
    // A leader whose main thread has gone shows as a zombie while its other threads still end:
    // the group is gone only once the leader is reaped too.
    auto gone = [&] { return reaper.ended(group) && GroupEmpty(group); };
    if (gone())
        return false;
    killpg(group, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    for (;;) {
        if (gone())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    killpg(group, SIGKILL);
    reaper.waitEnded(group, 1000);
    return true;
}

std::vector<ProcessEntry> Snapshot()
{
    std::vector<ProcessEntry> entries;
    ForEachProcess([&entries](ProcessId pid, ProcessId group, const QByteArray& command) {
        ProcessEntry entry;
        entry.pid = pid;
        entry.group = group;
        entry.command = QString::fromLocal8Bit(command);
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%u/exe", pid);
        char target[4096];
        const ssize_t n = ::readlink(path, target, sizeof target - 1);
        if (n > 0) {
            entry.executable = QFile::decodeName(QByteArray(target, int(n)));
            // The kernel appends " (deleted)", 10 characters, when the executable was removed or
            // replaced after start; chop restores the bare path.
            if (entry.executable.endsWith(QLatin1String(" (deleted)")))
                entry.executable.chop(10);
        }
        std::snprintf(path, sizeof path, "/proc/%u/cmdline", pid);
        const QList<QByteArray> parts = ReadProcFile(path).split('\0');
        // Only argv[0] and argv[1] are kept: the first even when empty, the second only when
        // non-empty, which MatchesExecutable uses for scripts.
        for (int i = 0; i < parts.size() && i < 2; ++i)
            if (!parts[i].isEmpty() || i == 0)
                entry.argv << QString::fromLocal8Bit(parts[i]);
        entries.push_back(entry);
    });
    return entries;
}

bool MatchesExecutable(const ProcessEntry& entry, const QString& name)
{
    const QString wanted = AsciiUpper(name);
    if (wanted.isEmpty())
        return false;
    auto matches = [&wanted](const QString& path) {
        // The name matches either a base name or a whole path, with only a to z folded. Example:
        // "RUN.SH" matches "/opt/run.sh".
        return !path.isEmpty() && (AsciiUpper(BaseName(path)) == wanted || AsciiUpper(path) == wanted);
    };
    if (matches(entry.executable))
        return true;
    if (!entry.argv.isEmpty() && matches(entry.argv[0]))
        return true;
    // A script runs as its interpreter; the kernel names the process after the script file.
    if (entry.argv.size() > 1 && !entry.command.isEmpty() && BaseName(entry.argv[1]).left(15) == entry.command
        && matches(entry.argv[1]))
        return true;
    return false;
}

bool Kill(ProcessId pid)
{
    if (pid == 0)
        return false;
    // Only this one process gets SIGKILL, not its group; true means the signal was sent.
    return kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}

} // namespace platform::Process
