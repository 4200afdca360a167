// Brimset: the launcher's configuration program.
#include "Program.h"

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Desktop.h"
#include "platform/Display.h"
#include "platform/FileDialogs.h"
#include "shared/HowUtilsProcess.h"

int main(int argc, char** argv)
{
    // app and audio live on main's stack for the whole run; services holds only pointers to them
    // and to system-wide objects.
    platform::TApplication app(argc, argv);
    platform::SdlAudio audio;
    config::Services services;
    services.dialogs = &app.dialogs();
    services.fileDialogs = &platform::DesktopFileDialogs();
    services.audio = &audio;
    services.desktop = &platform::Desktop::System();
    services.display = &platform::Display::System();
    services.processes = &HowUtils::ProcessService::System();

    // Run's result becomes the process's exit code.
    config::Program program(app, config::ExecutableFolder(), services);
    return program.Run();
}
