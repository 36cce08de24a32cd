#pragma once
// The device's local date and time with its UTC offset. By default it follows the system clock
// and time zone. Once set to an instant and offset it no longer reads the wall clock: it moves
// only by Advance (real seconds reported by the frame loop) and Add, so headless runs repeat.
#include <cstdint>
#include <string_view>

#include "engine/core/DateTime.h"

namespace engine {

class DeviceClock {
  public:
    // Fixes "now" to the instant in `iso` ("2026-12-31T23:59:30+01:00", "...Z") and its
    // offset; a text without a zone is read as the system zone's wall-clock time. False, and
    // nothing changes, when the text does not parse.
    bool Set(std::string_view iso);
    void Set(DateTime utcNow, int utcOffsetMinutes);
    // Back to the system clock and zone; earlier Add calls are dropped.
    void UseSystemClock();
    bool IsFixed() const { return fixed_; }

    // Moves "now" by `seconds` (either sign), in either mode.
    void Add(double seconds);
    // Called once a frame with the real time it covered; only a fixed clock moves by it.
    void Advance(double realSeconds);

    DateTime Now() const;     // Local kind
    DateTime UtcNow() const;  // Utc kind
    int UtcOffsetMinutes() const;

    static DateTime SystemUtcNow();
    // The system zone's offset at the UTC instant `utc`.
    static int SystemUtcOffsetMinutes(DateTime utc);

  private:
    bool fixed_ = false;
    std::int64_t fixedUtcTicks_ = 0;
    double advancedSeconds_ = 0;  // real time since Set, kept apart so rounding never adds up
    int fixedOffsetMinutes_ = 0;
    std::int64_t addedTicks_ = 0;
};

}  // namespace engine
