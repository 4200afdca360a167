// Process and window routines of the utility unit, on the platform's process and desktop modules.
#include "HowUtilsProcess.h"

#include "platform/FailureReport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace HowUtils {

namespace {

namespace P = platform::Process;

// What ShellOpen and ShellExecuteWait start: the executable itself, else the default opener.
P::StartResult ShellStart(const QString& file, const QString& parameters)
{
    const QString program = P::FindExecutable(file);
    if (!program.isEmpty()) {
        P::StartRequest request;
        request.program = program;
        request.arguments = P::SplitParameters(parameters);
        request.workingFolder = P::FolderOf(file);
        return P::Start(request);
    }
    const bool address = file.contains(QLatin1String("://"));
    if (!address && (file.isEmpty() || !QFileInfo::exists(file))) {
        P::StartResult missing;
        missing.error = ENOENT;
        return missing;
    }
    return P::OpenWithDefault(file);
}

StartOutcome NotStarted(const QString& reason) { return { false, reason }; }

QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Why a file that names no program cannot be run: it is there but may not be executed (a script
// without execute permission, a folder), or it is not there at all.
QString NoProgramReason(const QString& file)
{
    const QFileInfo info(file);
    return ErrorText(!file.isEmpty() && info.exists() ? EACCES : ENOENT);
}

} // namespace

QString QuotedArgument(const QString& text)
{
    QString quoted(QLatin1Char('"'));
    int backslashes = 0;
    for (const QChar c : text) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        if (c == u'"')
            quoted += QString(backslashes * 2 + 1, QLatin1Char('\\'));
        else
            quoted += QString(backslashes, QLatin1Char('\\'));
        quoted += c;
        backslashes = 0;
    }
    quoted += QString(backslashes * 2, QLatin1Char('\\'));
    quoted += QLatin1Char('"');
    return quoted;
}

QString FileNamePart(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

QString CommandFileName(const QString& commandLine)
{
    const QString program = platform::Process::ResolveCommandLine(commandLine).program;
    return FileNamePart(program.isEmpty() ? commandLine : program);
}

void ShowPlainMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok);
    box.exec();
}

WindowHandle FindProcessWindow(ProcessId pid, platform::Desktop& desktop)
{
    return desktop.FindProcessWindow(pid);
}

WindowHandle GetProcessWindow(ProcessId pid, platform::Desktop& desktop)
{
    if (pid == 0)
        return 0;
    return FindProcessWindow(pid, desktop);
}

bool IsProcessRunning(const QString& name)
{
    for (const P::ProcessEntry& entry : P::Snapshot())
        if (P::MatchesExecutable(entry, name))
            return true;
    return false;
}

void ShellOpen(const QString& file, const QString& parameters) { ShellStart(file, parameters); }

StartOutcome ShellExecuteWait(const QString& file, const QString& parameters, bool wait, const ErrorReport& report)
{
    const P::StartResult started = ShellStart(file, parameters);
    if (started.pid == 0) {
        if (report)
            report(QStringLiteral("Cannot start \"%1\": %2").arg(file, started.errorText()));
        return NotStarted(started.errorText());
    }
    if (wait)
        P::WaitHandlingAllEvents(started.pid, 50);
    return {};
}

void WaitForProcess(ProcessId pid) { P::WaitRepaintingOnly(pid); }

StartOutcome RunProgram(const QString& file, const QString& parameters, std::uint16_t showCommand, bool wait)
{
    Q_UNUSED(showCommand);
    if (file.size() + 1 + parameters.size() > MaxCommandLine)
        return NotStarted(QStringLiteral("Command line longer than %1 characters").arg(MaxCommandLine));
    P::StartRequest request;
    // A file that names a program as a whole is taken so (a path with blanks never starts a
    // program named by its first words); otherwise the file may carry arguments of its own
    // ("game.sh --full"), and the joined command line is resolved as the system resolves it.
    request.program = P::FindExecutable(file);
    if (!request.program.isEmpty()) {
        request.arguments = P::SplitParameters(parameters);
        request.workingFolder = P::FolderOf(file);
    } else {
        const P::CommandLine resolved = P::ResolveCommandLine(file + QLatin1Char(' ') + parameters);
        if (resolved.program.isEmpty())
            return NotStarted(NoProgramReason(file));
        request.program = resolved.program;
        request.arguments = resolved.arguments;
        // The folder of the part that named the program; a bare name runs in the current folder.
        if (file.contains(QLatin1Char('/')))
            request.workingFolder = P::FolderOf(resolved.program);
    }
    const P::StartResult started = P::Start(request);
    if (started.pid == 0)
        return NotStarted(started.errorText());
    if (wait)
        WaitForProcess(started.pid);
    return {};
}

ProcessId RunCommand(const QString& commandLine, bool hidden)
{
    Q_UNUSED(hidden);
    const P::CommandLine resolved = P::ResolveCommandLine(commandLine);
    if (resolved.program.isEmpty())
        return 0;
    P::StartRequest request;
    request.program = resolved.program;
    request.arguments = resolved.arguments;
    request.quietOutput = true;
    return P::Start(request).pid;
}

bool KillProcess(const QString& name)
{
    const auto self = static_cast<ProcessId>(getpid());
    bool result = false;
    for (const P::ProcessEntry& entry : P::Snapshot())
        if (entry.pid != self && P::MatchesExecutable(entry, name))
            result = P::Kill(entry.pid);
    return result;
}

void CloseProgram(const QString& name, ProcessId pid, platform::Desktop& desktop)
{
    Q_UNUSED(name);
    if (const WindowHandle window = GetProcessWindow(pid, desktop))
        desktop.CloseWindow(window);
    QThread::msleep(1500);
    P::EndProcessGroup(pid);
}

bool ForceForegroundWindow(WindowHandle window, platform::Desktop& desktop)
{
    return desktop.ForceForegroundWindow(window);
}

StartOutcome StartGame(ProcessService& processes, const QString& displayName, const QString& program,
    const QString& parameters, bool launch2, bool wait)
{
    const StartOutcome outcome = launch2 ? processes.ShellExecuteWait(program, parameters, wait)
                                         : processes.RunProgram(program, parameters, SW_SHOWNORMAL, wait);
    if (!outcome.started)
        platform::ReportFailure(QStringLiteral("Game \"%1\" did not start: %2").arg(displayName, program), outcome.reason);
    return outcome;
}

ProcessService& ProcessService::System()
{
    static ProcessService service;
    return service;
}

} // namespace HowUtils
