// When the programs insist on an X display: only where the toolkit would run on X alone.
#include "platform/XDisplayCheck.h"

#include <gtest/gtest.h>

TEST(XDisplayCheck, OnlyAnXOnlyPlatformNeedsADisplay)
{
    struct Case {
        QStringList args;
        QString qpa;
        bool needed;
        QString display;
    };
    const Case cases[] = {
        {{}, "", true, ""},
        {{}, "xcb", true, ""},
        {{}, "xcb:nomitshm", true, ""},
        {{}, "offscreen", false, ""},
        {{}, "minimal", false, ""},
        {{}, "xcb;offscreen", false, ""}, // the toolkit falls back to offscreen
        {{"-platform", "offscreen"}, "", false, ""},
        {{"--platform", "offscreen"}, "xcb", false, ""},
        {{"-platform", "xcb"}, "offscreen", true, ""},
        {{"SKINMODE"}, "", true, ""},
        {{"-display", ":3"}, "", true, ":3"},
        {{"--display", "host:1"}, "xcb", true, "host:1"},
        {{"-display"}, "", true, ""}, // no value follows
    };
    for (const Case& c : cases) {
        const platform::XDisplayNeed need = platform::XDisplayNeeded(c.args, c.qpa);
        EXPECT_EQ(need.needed, c.needed) << c.args.join(' ').toStdString() << " / " << c.qpa.toStdString();
        EXPECT_EQ(need.displayName, c.display) << c.args.join(' ').toStdString();
    }
}
