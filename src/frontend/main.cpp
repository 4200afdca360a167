// Kalvo: the full-screen touch launcher.
#include "Program.h"
#include "Services.h"

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Desktop.h"
#include "platform/Display.h"
#include "platform/PickDialogs.h"
#include "platform/Power.h"
#include "platform/SongTags.h"
#include "platform/TerminationSignals.h"
#include "shared/HowUtilsProcess.h"

int main(int argc, char** argv)
{
    // The application object is created first; the audio, tag, power and dialog objects below are
    // made after it.
    platform::TApplication app(argc, argv);
    platform::TerminationSignals termination;
    platform::SdlAudio audio;
    platform::TagLibSongTags tags;
    platform::LogindPower power;
    platform::QtPickDialogs pickers;
    // Services holds plain pointers only. Each one points at a local of main declared before
    // program, or at a system object. Since program is destroyed first, none of them dangles while
    // it runs.
    frontend::Services services;
    services.dialogs = &app.dialogs();
    services.pickers = &pickers;
    services.audio = &audio;
    services.tags = &tags;
    services.power = &power;
    services.desktop = &platform::Desktop::System();
    services.display = &platform::Display::System();
    services.processes = &HowUtils::ProcessService::System();

    // A termination signal leaves through the quit sequence, so the desktop is given back.
    frontend::Program program(app, frontend::ExecutableFolder(), app.arguments().mid(1), services, &termination);
    // mid(1) drops the program's own name, so the first element is the first real argument.
    return program.Run();
}
