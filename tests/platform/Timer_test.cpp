// Timers keep the designed platform's rules.
#include "platform/Timer.h"

#include <QTest>
#include <climits>
#include <gtest/gtest.h>

using platform::TTimer;

TEST(Timer, SecondsFromAFileAreHeldToAnInterval)
{
    // Negative seconds give 0 and anything whose milliseconds would pass INT_MAX is held to
    // INT_MAX / 1000 * 1000, e.g. 2147483 seconds give 2147483000.
    const std::pair<int, int> cases[] = {
        {0, 0}, {5, 5000}, {-1, 0}, {INT_MIN, 0}, {INT_MAX / 1000, INT_MAX / 1000 * 1000},
        {INT_MAX / 1000 + 1, INT_MAX / 1000 * 1000}, {INT_MAX, INT_MAX / 1000 * 1000},
    };
    for (const auto& [seconds, ms] : cases)
        EXPECT_EQ(platform::SecondsInterval(seconds), ms) << seconds;
}

TEST(Timer, ZeroIntervalNeverFires)
{
    // Enabled with interval 0, the timer never runs, and Fire must not tick either.
    TTimer timer(nullptr, 0, true);
    int ticks = 0;
    QObject::connect(&timer, &TTimer::OnTimer, [&] { ++ticks; });
    QTest::qWait(60);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(timer.Running());
    timer.Fire();
    EXPECT_EQ(ticks, 0);
}

TEST(Timer, FiresWhileEnabledAndRestartsWhenSwitchedOffAndOn)
{
    // Built disabled with 20, the timer must stay silent until SetEnabled(true).
    TTimer timer(nullptr, 20, false);
    int ticks = 0;
    QObject::connect(&timer, &TTimer::OnTimer, [&] { ++ticks; });
    QTest::qWait(50);
    EXPECT_EQ(ticks, 0);
    timer.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 2000));
    timer.SetEnabled(false);
    const int stopped = ticks;
    QTest::qWait(60);
    EXPECT_EQ(ticks, stopped);

    // With an interval far beyond the test, only Fire can tick, adding exactly one tick at once.
    timer.SetInterval(100000);
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Running());
    timer.Fire();
    EXPECT_EQ(ticks, stopped + 1);
}
