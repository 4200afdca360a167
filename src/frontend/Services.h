// What the front end's windows call outside themselves, handed to them by the program start so
// that tests can put fakes at the edges.
#pragma once

namespace platform {
class Audio;
class Desktop;
class Dialogs;
class Display;
class PickDialogs;
class Power;
class SongTags;
} // namespace platform

namespace HowUtils {
class ProcessService;
}

namespace frontend {

struct Services {
    platform::Dialogs* dialogs = nullptr;
    platform::PickDialogs* pickers = nullptr; // font and colour dialogs of the skin editor
    platform::Audio* audio = nullptr;
    platform::SongTags* tags = nullptr;
    platform::Power* power = nullptr;
    platform::Desktop* desktop = nullptr;
    platform::Display* display = nullptr;
    HowUtils::ProcessService* processes = nullptr;
};

} // namespace frontend
