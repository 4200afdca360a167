// What the configuration program's windows call outside themselves, handed to them by the program
// start so that tests can put fakes at the edges.
#pragma once

namespace platform {
class Audio;
class Desktop;
class Dialogs;
class Display;
class FileDialogs;
} // namespace platform

namespace HowUtils {
class ProcessService;
}

namespace config {

struct Services {
    platform::Dialogs* dialogs = nullptr;
    platform::FileDialogs* fileDialogs = nullptr; // open, folder and colour dialogs
    platform::Audio* audio = nullptr;
    platform::Desktop* desktop = nullptr;
    platform::Display* display = nullptr;
    HowUtils::ProcessService* processes = nullptr;
};

} // namespace config
