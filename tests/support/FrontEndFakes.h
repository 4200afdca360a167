// Fakes for the edges of the front end: audio, desktop, display and process services that record
// what the windows ask of them.
#pragma once

#include "FakeDisplay.h"
#include "ScriptedDialogs.h"

#include "frontend/Services.h"
#include "platform/Audio.h"
#include "platform/Desktop.h"
#include "platform/Display.h"
#include "platform/PickDialogs.h"
#include "shared/HowUtilsProcess.h"

#include <QSize>
#include <QStringList>

namespace testsupport {

class FakeAudio : public platform::Audio {
public:
    // Init logs each requested sample rate and returns initResult, so a test can make audio
    // start-up fail.
    bool initResult = true;
    QList<int> inits;
    int frees = 0;
    bool Init(int sampleRate) override
    {
        inits << sampleRate;
        return initResult;
    }
    void Free() override { ++frees; }
    // Every stream is handle 0, and every stream operation answers false, Stopped or an empty
    // name.
    Stream CreateStream(const QString&, bool) override { return 0; }
    void FreeStream(Stream) override {}
    bool Play(Stream) override { return false; }
    bool Pause(Stream) override { return false; }
    bool Stop(Stream) override { return false; }
    State IsActive(Stream) const override { return State::Stopped; }
    bool SetVolume(Stream, float) override { return false; }
    QString FileName(Stream) const override { return {}; }
};

// Records the sounds asked for (names only) and the stops; every stream "opens".
class SoundRecordingAudio : public FakeAudio {
public:
    QStringList files;
    int stops = 0;
    // Keeps only the text after the last '/', so "/a/Sounds/click.wav" records "click.wav". Every
    // stream gets handle 1.
    Stream CreateStream(const QString& fileName, bool) override
    {
        files << fileName.section(u'/', -1);
        return 1;
    }
    // The comma expression counts the stop, then returns true.
    bool Stop(Stream) override { return ++stops, true; }
};

class FakeDesktop : public platform::Desktop {
public:
    bool taskbarHidden = false;
    bool iconsHidden = false;
    QStringList calls;
    QStringList titles; // windows that exist, by title
    QList<platform::WindowHandle> closed;
    bool screenSaver = false;

    platform::WindowHandle FindWindowByTitle(const QString& title) override
    {
        const qsizetype i = titles.indexOf(title);
        // Handles are index + 1, so the first title is handle 1 and 0 means no window has that
        // title.
        return i < 0 ? 0 : platform::WindowHandle(i + 1);
    }
    platform::WindowHandle FindProcessWindow(std::uint32_t) override { return 0; }
    bool CloseWindow(platform::WindowHandle window) override
    {
        // Every close is logged and succeeds. titles is left unchanged, so the window is still
        // found afterwards.
        closed << window;
        return true;
    }
    bool ForceForegroundWindow(platform::WindowHandle) override { return true; }
    platform::WindowHandle ForegroundWindow() override { return 0; }
    void SetTaskbarHidden(bool hidden) override
    {
        // calls keeps the order of hide and show requests across both the taskbar and the icons.
        calls << (hidden ? "hide taskbar" : "show taskbar");
        taskbarHidden = hidden;
    }
    void SetDesktopIconsHidden(bool hidden) override
    {
        calls << (hidden ? "hide icons" : "show icons");
        iconsHidden = hidden;
    }
    bool IsScreenSaverRunning() override { return screenSaver; }
};

class FakeProcesses : public HowUtils::ProcessService {
public:
    // The given desktop is passed on to the ProcessService base.
    explicit FakeProcesses(platform::Desktop& desktop) : ProcessService(desktop) {}
    QStringList calls;
    HowUtils::StartOutcome outcome; // what every start answers: started unless a test says otherwise
    void ShellOpen(const QString& file, const QString& parameters) override
    {
        // Each call is logged as one string of method name, file and parameters. Empty parameters
        // still leave the separating space, so "ShellOpen a.exe " ends in a space.
        calls << "ShellOpen " + file + " " + parameters;
    }
    HowUtils::StartOutcome ShellExecuteWait(const QString& file, const QString& parameters, bool wait) override
    {
        // " wait" is appended only for starts that wait.
        calls << "ShellExecuteWait " + file + " " + parameters + (wait ? " wait" : "");
        return outcome;
    }
    HowUtils::StartOutcome RunProgram(const QString& file, const QString& parameters, std::uint16_t, bool wait) override
    {
        calls << "RunProgram " + file + " " + parameters + (wait ? " wait" : "");
        return outcome;
    }
    HowUtils::ProcessId RunCommand(const QString& commandLine, bool) override
    {
        calls << "RunCommand " + commandLine;
        // RunCommand logs the command line and returns process id 0.
        return 0;
    }
    void CloseProgram(const QString& name, HowUtils::ProcessId) override { calls << "CloseProgram " + name; }
};

// Font and colour dialogs that record each request and answer from a script: the next queued
// choice, else cancel.
class ScriptedPickers : public platform::PickDialogs {
public:
    struct FontChoice {
        QFont font;
        platform::TColor color;
    };
    QList<FontChoice> fontRequests, fontAnswers;
    QList<platform::TColor> colorRequests, colorAnswers;

    bool ChooseFont(QFont& font, platform::TColor& color, QWidget*) override
    {
        // The request is logged with the values passed in, before any answer overwrites them.
        fontRequests << FontChoice{font, color};
        // With no scripted answer the dialog counts as cancelled, and font and colour are left
        // unchanged.
        if (fontAnswers.isEmpty())
            return false;
        // Answers are consumed first in, first out, one per request.
        const FontChoice answer = fontAnswers.takeFirst();
        font = answer.font;
        color = answer.color;
        return true;
    }
    bool ChooseColor(platform::TColor& color, QWidget*) override
    {
        colorRequests << color;
        if (colorAnswers.isEmpty())
            return false;
        color = colorAnswers.takeFirst();
        return true;
    }
};

// All the fakes together, as the front end's services.
struct FrontEndFakes {
    ScriptedDialogs dialogs;
    FakeAudio audio;
    FakeDesktop desktop;
    // desktop is declared before processes, so it is constructed first and the reference handed to
    // FakeProcesses refers to a live object.
    FakeProcesses processes{desktop};
    ScriptedPickers pickers;

    // The returned services hold pointers to this object's members, so this FrontEndFakes must
    // outlive them. Services taken before a copy or move still point at the original members.
    frontend::Services services()
    {
        frontend::Services s;
        s.dialogs = &dialogs;
        s.audio = &audio;
        s.desktop = &desktop;
        s.processes = &processes;
        s.pickers = &pickers;
        return s;
    }
};

} // namespace testsupport
