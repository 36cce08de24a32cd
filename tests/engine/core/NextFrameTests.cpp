#include <gtest/gtest.h>

#include <limits>

#include "engine/core/NextFrame.h"

using namespace engine;

namespace {
constexpr double kLongest = 60;
constexpr double kNothing = std::numeric_limits<double>::infinity();

struct PaceCase {
    const char* what;
    double untilWork, spent;
    bool onDisplay;
    double sleep;
};
}  // namespace

// A wait shorter than a refresh is slept for what is left of it, not rounded up to the next
// refresh; only animation keeps to the display.
TEST(NextFrame, FollowsTheDisplayOnlyWhileAnimatingAndOtherwiseRunsWhenWorkIsDue) {
    const PaceCase cases[] = {
        {"something animates", 0, 0.003, true, 0},
        {"a 5 ms wait, 1 ms of it spent drawing", 0.005, 0.001, false, 0.004},
        {"a wait the frame outlasted", 0.005, 0.007, false, 0},
        {"a delayed call in 2 s", 2, 0.003, false, 1.997},
        {"work further off than the longest sleep", 600, 0.003, false, kLongest},
        {"nothing scheduled", kNothing, 0.003, false, kLongest},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const NextFrame next = NextFrame::After(c.untilWork, c.spent, kLongest);
        EXPECT_EQ(next.onDisplay, c.onDisplay);
        EXPECT_NEAR(next.sleep, c.sleep, 1e-12);
    }
}
