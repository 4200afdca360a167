// Starting, waiting for, finding and ending outside programs: posix_spawn without a shell, one
// process group per started program, Windows command-line splitting, and the event handling each
// kind of wait gives the caller's windows.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace platform::Process {

// The system's number of a process; 0 stands for no process.
using ProcessId = std::uint32_t;

// Parameters split into arguments by the Windows command-line rules: blanks and tabs separate,
// double quotes group, 2n backslashes before a quote give n backslashes and a quote that groups,
// 2n+1 give n backslashes and a literal quote, "" inside a quoted part is a literal quote, other
// backslashes are kept.
QStringList SplitParameters(const QString& parameters);

// A whole command line split as the system does when no program is named apart: a quoted first
// part names the program; otherwise the shortest blank-separated prefix that names an executable
// file wins ("/opt/My Game/run x" tries "/opt/My", then "/opt/My Game/run"). The rest is split
// by SplitParameters. An empty program means nothing could be resolved.
struct CommandLine {
    QString program;
    QStringList arguments;
};
CommandLine ResolveCommandLine(const QString& commandLine);

// The path of an executable file: a name with a "/" as it stands (relative to the current
// folder), a bare name looked up on PATH and then in the current folder. Empty when none exists.
QString FindExecutable(const QString& name);

// Whether path is a regular file the user may execute (so it is started directly, not opened).
bool IsExecutableFile(const QString& path);

// The folder part of a path ("" for a bare name).
QString FolderOf(const QString& path);

struct StartRequest {
    QString program; // a path; started directly, never through a shell
    QStringList arguments; // argv[1..]
    QString workingFolder; // empty: the caller's current folder
    bool quietOutput = false; // standard output and error to /dev/null too (input always is)
};

struct StartResult {
    ProcessId pid = 0; // 0 when nothing was started
    int error = 0; // errno of the failure
    QString errorText() const;
};

// Starts the program in a process group of its own with the caller's environment, no inherited
// descriptors and default signal handling. Every started child is reaped: by the waits below, or
// when it ends while the event loop runs, or at the next start.
StartResult Start(const StartRequest& request);

// Opens a file or folder with the desktop's default program (xdg-open). The result is the
// opener's process, which ends once it has handed the file on.
StartResult OpenWithDefault(const QString& file);

// Whether the process has ended; a started child is reaped here.
bool HasEnded(ProcessId pid);

// The three waits of the utility routines. Each returns once pid has ended (a started child is
// reaped; another process is polled).
//  - WaitHandlingAllEvents: every 50 ms every pending event is handled (timers, input, paint).
//  - WaitRepaintingOnly: posted events and window-system events except input are handled,
//    timers are not run and input stays queued until the caller returns to its event loop.
//  Both also return once EndWaits has been called, leaving the process running.
void WaitHandlingAllEvents(ProcessId pid, int stepMs = 50);
void WaitRepaintingOnly(ProcessId pid);

// The program is on its way out: the waits under way return at their next step, later ones at
// once, and the programs waited for go on running.
void EndWaits();

// Ends a program this process started, and whatever still runs in its process group: SIGTERM,
// up to graceMs for them to go, then SIGKILL. Processes not started here are never touched.
// Answers whether anything was signalled.
bool EndProcessGroup(ProcessId pid, int graceMs = 500);

// One running process as /proc reports it.
struct ProcessEntry {
    ProcessId pid = 0;
    ProcessId group = 0;
    QString executable; // the target of /proc/<pid>/exe ("" when not readable)
    QString command; // comm: the started file's name, at most 15 characters
    QStringList argv; // at most the first two arguments
};

// Every running process (zombies left out).
std::vector<ProcessEntry> Snapshot();

// Whether the entry's executable matches name: the name part or the whole of the executable
// path, of argv[0], or of a script's path (argv[1] when the kernel named the process after it),
// comparing with a to z upper-cased on both sides.
bool MatchesExecutable(const ProcessEntry& entry, const QString& name);

// Ends the process at once (SIGKILL). Answers whether the signal was delivered.
bool Kill(ProcessId pid);

} // namespace platform::Process
