// The outside programs the front end starts beside itself: their files in the program folder and
// the titles of the windows by which it asks them to close.
#pragma once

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

} // namespace frontend
