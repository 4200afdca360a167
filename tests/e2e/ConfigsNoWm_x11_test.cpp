// Kalvo switching configs for real without a window manager, as on a bare kiosk display: the
// window collapses and opens again around the switch to config 2 and back.
#include "ConfigsE2E.h"

TEST(ConfigsNoWmE2E, ConfigButtonTwoShowsConfigTwoAndTheBackButtonReturnsWithTheWindowCollapsing)
{
    testsupport::configs::SwitchToConfigTwoAndBack(0);
}
