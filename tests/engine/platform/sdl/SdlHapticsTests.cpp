/*
 * Checks that without a rumble device the haptics log a single line, however many calls follow; on
 * a machine that has one the test is skipped.
 */
#include <gtest/gtest.h>

#include "engine/platform/sdl/SdlHaptics.h"

using namespace engine;

TEST(SdlHaptics, WithoutARumbleDeviceLogsOnceAndIgnoresCalls) {
    Log log;
    log.SetEchoToStderr(false);
    SdlHaptics haptics(log);
    if (haptics.available()) GTEST_SKIP() << "this machine has a rumble device";
    haptics.Impact(HapticImpact::Light);
    haptics.Impact(HapticImpact::Heavy);
    haptics.Vibrate();
    const auto lines = log.TakeRecent();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[info] haptics: no rumble device, haptics off");
}
