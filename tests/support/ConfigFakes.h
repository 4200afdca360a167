// Fakes for the edges of the configuration program: message boxes, file dialogs, audio, desktop
// and processes, handed to its windows as their services.
#pragma once

#include "FrontEndFakes.h"
#include "ScriptedFileDialogs.h"

#include "config/Services.h"

namespace testsupport {

struct ConfigFakes {
    ScriptedDialogs dialogs;
    ScriptedFileDialogs fileDialogs;
    FakeAudio audio;
    FakeDesktop desktop;
    FakeProcesses processes { desktop };

    config::Services services()
    {
        config::Services s;
        s.dialogs = &dialogs;
        s.fileDialogs = &fileDialogs;
        s.audio = &audio;
        s.desktop = &desktop;
        s.processes = &processes;
        return s;
    }
};

} // namespace testsupport
