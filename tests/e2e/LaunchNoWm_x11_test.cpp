// Kalvo starting a waited game on a bare display without a window manager: the game's window,
// which takes no focus, shows over the launcher, and the launcher comes back after the game.
#include "LaunchE2E.h"

TEST(LaunchNoWmE2E, AGameWindowThatTakesNoFocusShowsOverTheLauncher)
{
    testsupport::kalvo::NoFocusGameShowsWhileItRuns();
}
