/*
 * Checks that the headless haptics record each call as a word, in call order, and that TakeCalls()
 * empties the record it returns.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/headless/HeadlessHaptics.h"

using namespace engine;

TEST(HeadlessHaptics, RecordsEachCallInOrder) {
    HeadlessHaptics haptics;
    haptics.Impact(HapticImpact::Light);
    haptics.Impact(HapticImpact::Medium);
    haptics.Impact(HapticImpact::Heavy);
    haptics.Vibrate();
    EXPECT_EQ(haptics.TakeCalls(),
              (std::vector<std::string>{"light", "medium", "heavy", "vibrate"}));
    EXPECT_TRUE(haptics.TakeCalls().empty());
}
