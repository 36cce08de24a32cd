/*
 * Checks that the headless haptics record calls by name and in order, and that the SDL ones do
 * nothing but log once when there is no device.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/headless/HeadlessHaptics.h"
#include "engine/platform/sdl/SdlHaptics.h"

using namespace engine;

TEST(HeadlessHaptics, RecordsEachCallInOrder) {
    HeadlessHaptics haptics;
    haptics.Impact(HapticImpact::Light);
    haptics.Impact(HapticImpact::Medium);
    haptics.Impact(HapticImpact::Heavy);
    haptics.Vibrate();
    EXPECT_EQ(haptics.TakeCalls(),
              (std::vector<std::string>{"light", "medium", "heavy", "vibrate"}));
    // Taking the calls empties the record.
    EXPECT_TRUE(haptics.TakeCalls().empty());
}

TEST(SdlHaptics, WithoutARumbleDeviceLogsOnceAndIgnoresCalls) {
    Log log;
    log.SetEchoToStderr(false);
    SdlHaptics haptics(log);
    // The result depends on the machine, so the test applies only where no device is found.
    if (haptics.available()) GTEST_SKIP() << "this machine has a rumble device";
    haptics.Impact(HapticImpact::Light);
    haptics.Impact(HapticImpact::Heavy);
    haptics.Vibrate();
    const auto lines = log.TakeRecent();
    // One line covers the construction and all three calls.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[info] haptics: no rumble device, haptics off");
}
