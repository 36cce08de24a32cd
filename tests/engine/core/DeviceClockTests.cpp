/*
 * Checks a clock that either follows the system time and zone or stands at an instant given as ISO
 * 8601 text. The tests on a fixed clock call Set first and compare exact text. The test on the
 * system clock swaps TZ through ZoneGuard before it builds its clock, and compares live times with
 * a tolerance because real time passes between two reads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/DeviceClock.h"

namespace engine {
namespace {

TEST(DeviceClock, SetFixesTheInstantAndOffset) {
    DeviceClock clock;
    ASSERT_TRUE(clock.Set("2026-12-31T23:59:30+01:00"));
    EXPECT_TRUE(clock.IsFixed());
    EXPECT_EQ(clock.UtcOffsetMinutes(), 60);
    EXPECT_EQ(clock.Now().ToIso8601(clock.UtcOffsetMinutes()), "2026-12-31T23:59:30+01:00");
    EXPECT_EQ(clock.Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(clock.UtcNow().ToIso8601(), "2026-12-31T22:59:30Z");
    EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);

    ASSERT_TRUE(clock.Set("2026-06-01T12:00:00Z"));
    EXPECT_EQ(clock.UtcOffsetMinutes(), 0);
    EXPECT_EQ(clock.Now().Hour(), 12);
}

TEST(DeviceClock, FixedClockMovesOnlyByAdvanceAndAdd) {
    DeviceClock clock;
    ASSERT_TRUE(clock.Set("2026-12-31T23:59:30+01:00"));
    // 2700 steps of 1/60 s make 45 s, which carries 23:59:30 over midnight into the new year. 1/60
    // has no exact double, so the rounding of the steps must not add up to a visible error.
    for (int frame = 0; frame < 45 * 60; ++frame) clock.Advance(1.0 / 60.0);
    EXPECT_EQ(clock.Now().ToIso8601(60), "2027-01-01T00:00:15+01:00");
    // Advance ignores a negative step, while Add below accepts one and goes back a whole day.
    clock.Advance(-10);
    EXPECT_EQ(clock.Now().ToIso8601(60), "2027-01-01T00:00:15+01:00");
    clock.Add(-86400);
    EXPECT_EQ(clock.Now().ToIso8601(60), "2026-12-31T00:00:15+01:00");
    clock.Add(0.5);
    EXPECT_EQ(clock.Now().Millisecond(), 500);
}

TEST(DeviceClock, BadTextLeavesTheClockAsItWas) {
    DeviceClock clock;
    ASSERT_TRUE(clock.Set("2026-01-01T00:00:00Z"));
    EXPECT_FALSE(clock.Set("tomorrow"));
    EXPECT_EQ(clock.UtcNow().ToIso8601(), "2026-01-01T00:00:00Z");
}

// Runs the test body in a fixed zone and puts the original one back afterwards.
class ZoneGuard {
  public:
    explicit ZoneGuard(const char* zone) {
        // The value is copied because the setenv call below may invalidate the pointer from
        // getenv.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        // The C library rereads TZ here; without this call local time conversions could keep the
        // old zone.
        tzset();
    }
    ~ZoneGuard() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    // Empty means TZ was not set at all, so the destructor removes it instead of setting it to an
    // empty string.
    std::optional<std::string> old_;
};

TEST(DeviceClock, DefaultFollowsTheSystemClockAndZone) {
    ZoneGuard zone("XST-05:30");  // POSIX sign: 5:30 east of UTC
    DeviceClock clock;
    EXPECT_FALSE(clock.IsFixed());
    EXPECT_EQ(clock.UtcOffsetMinutes(), 330);
    double drift = (clock.UtcNow() - DeviceClock::SystemUtcNow()).TotalSeconds();
    EXPECT_LT(std::abs(drift), 5.0);
    EXPECT_NEAR((clock.Now() - clock.UtcNow()).TotalMinutes(), 330.0, 0.1);

    // The system clock is unix time: compare with time().
    double unix = (clock.UtcNow() - DateTime(DateTime::kUnixEpochTicks)).TotalSeconds();
    EXPECT_LT(std::abs(unix - static_cast<double>(std::time(nullptr))), 5.0);

    // Advance does nothing to a clock that follows the system, but Add shifts it, here by one day.
    clock.Advance(3600);
    EXPECT_LT(std::abs((clock.UtcNow() - DeviceClock::SystemUtcNow()).TotalSeconds()), 5.0);
    clock.Add(86400);
    EXPECT_NEAR((clock.UtcNow() - DeviceClock::SystemUtcNow()).TotalSeconds(), 86400.0, 5.0);

    ASSERT_TRUE(clock.Set("2026-03-01T08:00:00"));  // no zone: the system's
    EXPECT_EQ(clock.UtcOffsetMinutes(), 330);
    EXPECT_EQ(clock.UtcNow().ToIso8601(), "2026-03-01T02:30:00Z");
    // This also has to drop the day added earlier, or the last check would be 86400 s off.
    clock.UseSystemClock();
    EXPECT_FALSE(clock.IsFixed());
    EXPECT_LT(std::abs((clock.UtcNow() - DeviceClock::SystemUtcNow()).TotalSeconds()), 5.0);
}

}  // namespace
}  // namespace engine
