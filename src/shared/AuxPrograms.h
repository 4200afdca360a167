// The outside programs the front end starts beside itself (the configuration program starts the
// screenshot program for its test run): their files in the program folder, the titles of the
// windows by which they are asked to close, and that request.
#pragma once

namespace platform {
class Desktop;
class Dialogs;
} // namespace platform

namespace frontend {

// Started with the game's display name; leaves a picture named after it in "Snapshots".
inline constexpr const char* kScreenShotProgram = "KalvoScreenShot";
inline constexpr const char* kScreenShotWindowTitle = "Kalvo Screenshot";
// Started with the game's executable name and the kill and start flags.
inline constexpr const char* kMouseProgram = "KalvoMouse";
inline constexpr const char* kMouseWindowTitle = "Kalvo Mouse Functions";
// Started with the front end when enabled, closed when it ends.
inline constexpr const char* kPreProgram = "KalvoPreProgram";
inline constexpr const char* kPreProgramWindowTitle = "Kalvo Pre-Program";
// The configuration program, started when no settings file exists.
inline constexpr const char* kConfigProgram = "Brimset";

// Asks the top-level window with this title to close, without waiting; when there is none, a
// message box says that it could not be closed.
void CloseAuxiliaryWindow(platform::Desktop& desktop, platform::Dialogs& dialogs, const char* windowTitle);

} // namespace frontend
