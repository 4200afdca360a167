// Kalvo switching configs for real under a window manager: config button 2 slides the window out
// and in with config 2's games and pictures, the config-back button brings config 1's.
#include "ConfigsE2E.h"

TEST(ConfigsE2E, ConfigButtonTwoShowsConfigTwoAndTheBackButtonReturnsWithTheWindowSliding)
{
    testsupport::configs::SwitchToConfigTwoAndBack(2);
}
