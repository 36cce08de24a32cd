/*
 * The current time is computed on request, not stored: a base UTC instant plus the shift built up
 * by Add. The base is the system clock or, after Set, a stored instant plus the seconds given to
 * Advance. Local time and the offset both derive from that UTC value.
 */
#include "engine/core/DeviceClock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace engine {

bool DeviceClock::Set(std::string_view iso) {
    std::optional<IsoDateTime> parsed = DateTime::ParseIso8601(iso);
    if (!parsed) return false;
    std::int64_t wall = parsed->value.Ticks();
    int offset = 0;
    if (parsed->utcOffsetMinutes) {
        offset = *parsed->utcOffsetMinutes;
    } else {
        // A zone-less time is local: find the system offset that applies around it.
        offset = SystemUtcOffsetMinutes(DateTime(wall, DateTimeKind::Utc));
    }
    // Subtracting the offset turns wall time into UTC: 23:59:30 at +01:00 is stored as 22:59:30
    // with offset 60.
    Set(DateTime(wall - std::int64_t{offset} * DateTime::kTicksPerMinute, DateTimeKind::Utc),
        offset);
    return true;
}

// Clears both accumulators, so earlier Add and Advance calls cannot shift the new instant.
void DeviceClock::Set(DateTime utcNow, int utcOffsetMinutes) {
    fixed_ = true;
    fixedUtcTicks_ = utcNow.Ticks();
    advancedSeconds_ = 0;
    fixedOffsetMinutes_ = utcOffsetMinutes;
    addedTicks_ = 0;
}

void DeviceClock::UseSystemClock() {
    fixed_ = false;
    addedTicks_ = 0;
}

void DeviceClock::Add(double seconds) {
    // Beyond the calendar's span either way the clock pins at an end; keep the sum bounded.
    addedTicks_ = std::clamp<std::int64_t>(addedTicks_ + TimeSpan::FromSeconds(seconds).Ticks(),
                                           -DateTime::kMaxTicks, DateTime::kMaxTicks);
}

// Zero and negative steps are ignored, so a fixed clock moves backwards only through Add or Set.
void DeviceClock::Advance(double realSeconds) {
    if (fixed_ && realSeconds > 0) advancedSeconds_ += realSeconds;
}

DateTime DeviceClock::UtcNow() const {
    DateTime base = fixed_
                        ? DateTime(fixedUtcTicks_, DateTimeKind::Utc).AddSeconds(advancedSeconds_)
                        : SystemUtcNow();
    return base.AddTicks(addedTicks_);
}

DateTime DeviceClock::Now() const {
    DateTime utc = UtcNow();
    // The system offset is looked up at the shifted instant, so an Add across a daylight-saving
    // change shows the new offset. A fixed clock keeps its offset.
    int offset = fixed_ ? fixedOffsetMinutes_ : SystemUtcOffsetMinutes(utc);
    return DateTime(utc.Ticks() + std::int64_t{offset} * DateTime::kTicksPerMinute,
                    DateTimeKind::Local);
}

int DeviceClock::UtcOffsetMinutes() const {
    return fixed_ ? fixedOffsetMinutes_ : SystemUtcOffsetMinutes(UtcNow());
}

DateTime DeviceClock::SystemUtcNow() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
            sinceEpoch);
    return DateTime(DateTime::kUnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

int DeviceClock::SystemUtcOffsetMinutes(DateTime utc) {
    std::time_t seconds = static_cast<std::time_t>((utc.Ticks() - DateTime::kUnixEpochTicks) /
                                                   DateTime::kTicksPerSecond);
    std::tm local{};
    // A failed conversion counts as UTC. tm_gmtoff is in seconds east of UTC, so 3600 gives 60.
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace engine
