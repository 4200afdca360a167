// Process and window routines of the utility unit: start outside programs, wait for them in the
// way each caller needs, find and close their windows, end them, bring a window to the front.
#pragma once

#include "platform/Desktop.h"
#include "platform/Process.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace HowUtils {

using ProcessId = platform::Process::ProcessId; // 0: no process
using WindowHandle = platform::WindowHandle; // 0: no window

// Show commands of the designed calls (the window's own placement decides on this desktop).
constexpr std::uint16_t SW_HIDE = 0;
constexpr std::uint16_t SW_SHOWNORMAL = 1;
constexpr std::uint16_t SW_SHOW = 5;

// The most a RunProgram command line (file, one blank, parameters) may hold.
constexpr int MaxCommandLine = 512;

// One argument in double quotes as the Windows command-line rules read it back unchanged,
// whatever quotes, backslashes or blanks it holds.
QString QuotedArgument(const QString& text);

// The file name of a path written with either separator.
QString FileNamePart(const QString& path);

// The file name of the program a command line starts, resolved as RunCommand resolves it; the
// line's own file name part when it names no program.
QString CommandFileName(const QString& commandLine);

// What a start came to: started, or the reason it was not, in the system's words.
struct StartOutcome {
    bool started = true;
    QString reason;
};

// How ShellExecuteWait tells the user that a start failed; the default is a plain message box.
using ErrorReport = std::function<void(const QString& text)>;
void ShowPlainMessage(const QString& text);

// The first shown top-level window of the process that takes input; 0 when none.
WindowHandle FindProcessWindow(ProcessId pid, platform::Desktop& desktop = platform::Desktop::System());

// 0 for identifier 0 (without looking), else FindProcessWindow.
WindowHandle GetProcessWindow(ProcessId pid, platform::Desktop& desktop = platform::Desktop::System());

// Whether some running process's executable matches name (platform::Process::MatchesExecutable).
bool IsProcessRunning(const QString& name);

// Starts an executable file (found as given, or on PATH for a bare name) with the parameters
// split by the Windows rules; any other file, folder or address goes to the desktop's default
// program. Working folder: the file's folder. Failures are silent; nothing is waited for.
void ShellOpen(const QString& file, const QString& parameters);

// As ShellOpen, but a failed start is reported with the file and the system's error text
// ("Cannot start "<file>": <reason>"), and with wait set the call returns only when the program
// (or the opener that handed the file on) has ended, handling every pending event every 50 ms
// meanwhile.
StartOutcome ShellExecuteWait(
    const QString& file, const QString& parameters, bool wait, const ErrorReport& report = ShowPlainMessage);

// Returns when the process has ended. Meanwhile windows repaint, but timers do not run and
// input stays queued for the caller's event loop.
void WaitForProcess(ProcessId pid);

// Starts the executable file with the parameters split by the Windows rules, in the file's
// folder (the current folder for a bare name). A file that names no program as a whole may hold
// arguments too ("game.sh --full"): the command line file + " " + parameters is then resolved
// as RunCommand resolves it. A command line over MaxCommandLine characters is refused. With wait
// set, WaitForProcess. Failures show nothing; the outcome tells the caller why.
StartOutcome RunProgram(const QString& file, const QString& parameters, std::uint16_t showCommand, bool wait);

// Starts the command line as it stands (the program resolved as the system does, see
// platform::Process::ResolveCommandLine) in the current folder, with standard input, output and
// error on /dev/null. The identifier of the started process, 0 when none was started.
ProcessId RunCommand(const QString& commandLine, bool hidden);

// Ends every process (but this one) whose executable matches name. Whether the last attempt
// succeeded; false when nothing matched.
bool KillProcess(const QString& name);

// Asks the window of the process started as pid to close, blocks 1.5 s without handling events,
// then ends whatever still runs in that process's group. Other processes, also those with the
// same executable name, are left alone; with identifier 0 nothing is asked and nothing ended.
void CloseProgram(
    const QString& name, ProcessId pid, platform::Desktop& desktop = platform::Desktop::System());

// Restores the window when minimised and brings it to the front; whether it is in front now.
bool ForceForegroundWindow(WindowHandle window, platform::Desktop& desktop = platform::Desktop::System());

// The routines the launch roads call, as one service a window is handed by its creator so that
// tests can put a recording fake in its place. This one forwards to the routines above.
class ProcessService {
public:
    explicit ProcessService(platform::Desktop& desktop = platform::Desktop::System())
        : desktop_(desktop)
    {
    }
    virtual ~ProcessService() = default;

    virtual void ShellOpen(const QString& file, const QString& parameters)
    {
        HowUtils::ShellOpen(file, parameters);
    }
    virtual StartOutcome ShellExecuteWait(const QString& file, const QString& parameters, bool wait)
    {
        return HowUtils::ShellExecuteWait(file, parameters, wait);
    }
    virtual StartOutcome RunProgram(
        const QString& file, const QString& parameters, std::uint16_t showCommand, bool wait)
    {
        return HowUtils::RunProgram(file, parameters, showCommand, wait);
    }
    virtual ProcessId RunCommand(const QString& commandLine, bool hidden)
    {
        return HowUtils::RunCommand(commandLine, hidden);
    }
    virtual void CloseProgram(const QString& name, ProcessId pid)
    {
        HowUtils::CloseProgram(name, pid, desktop_);
    }
    platform::Desktop& desktop() const { return desktop_; }

    // The service on this program's desktop.
    static ProcessService& System();

private:
    platform::Desktop& desktop_;
};

// A game's start on the launch roads of both programs: ShellExecuteWait for the entry's second
// launch method, else RunProgram in a normal window. A game that does not start leaves one line
// on standard error naming the game, its program and the reason; the player is shown nothing
// beyond ShellExecuteWait's box.
StartOutcome StartGame(ProcessService& processes, const QString& displayName, const QString& program,
    const QString& parameters, bool launch2, bool wait);

} // namespace HowUtils
