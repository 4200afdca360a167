// Kalvo switching configs for real under a window manager: config button 2 shows config 2's games
// and pictures, the config-back button config 1's.
#include "ConfigsE2E.h"

TEST(ConfigsE2E, ConfigButtonTwoShowsConfigTwoAndTheBackButtonReturns)
{
    testsupport::configs::SwitchToConfigTwoAndBack(false);
}
