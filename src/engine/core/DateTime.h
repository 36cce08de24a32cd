#pragma once
// A calendar date-time as 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic Gregorian)
// with a kind telling whether the ticks are UTC, local wall-clock time or unspecified. Values
// span 0001-01-01 to 9999-12-31 23:59:59.9999999; arithmetic clamps to that range rather than
// failing. Comparison and equality look at the ticks only, as the kind is a label.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

// A signed duration in ticks. The component getters truncate toward zero.
class TimeSpan {
  public:
    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    static TimeSpan FromSeconds(double seconds);

    constexpr std::int64_t Ticks() const { return ticks_; }
    double TotalSeconds() const;
    double TotalMinutes() const { return TotalSeconds() / 60.0; }
    double TotalHours() const { return TotalSeconds() / 3600.0; }
    double TotalDays() const { return TotalSeconds() / 86400.0; }
    int Days() const;
    int Hours() const;
    int Minutes() const;
    int Seconds() const;

    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) {
        return TimeSpan(a.ticks_ + b.ticks_);
    }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) {
        return TimeSpan(a.ticks_ - b.ticks_);
    }

  private:
    std::int64_t ticks_ = 0;
};

struct IsoDateTime;

class DateTime {
  public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    // 0001-01-01 00:00:00, unspecified: what a stored "0" reads as.
    constexpr DateTime() = default;
    // Ticks outside the supported range are clamped into it.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // nullopt for a date or time of day that does not exist (month 13, 29 February 2026, 24:00).
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);

    static bool IsLeapYear(int year);
    // 0 for a month outside 1..12.
    static int DaysInMonth(int year, int month);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    // 1 = 1 January.
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    // Rounded to the nearest tick.
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }

    // The signed 64-bit storage form. Local: the UTC ticks (local minus `utcOffsetMinutes`),
    // plus 2^62 if negative, with bit 63 set. UTC: ticks with bit 62 set. Unspecified: ticks.
    std::int64_t ToBinary(int utcOffsetMinutes) const;
    // Reverses ToBinary; a local form is read as UTC and shown at `utcOffsetMinutes`, the
    // device's offset now. nullopt for a UTC or unspecified tick count out of range.
    static std::optional<DateTime> FromBinary(std::int64_t data, int utcOffsetMinutes);

    // "2026-12-31T23:59:30" with ".fffffff" when there are sub-second ticks, then "Z" for UTC,
    // "+01:00" (from `utcOffsetMinutes`) for local and nothing for unspecified.
    std::string ToIso8601(int utcOffsetMinutes = 0) const;

    // Accepts "YYYY-MM-DD", then optionally 'T' or ' ' and "HH:MM[:SS[.f...]]", then optionally
    // "Z" (UTC kind) or "+HH:MM", "+HHMM", "+HH" (local kind); no zone gives the unspecified kind.
    static std::optional<IsoDateTime> ParseIso8601(std::string_view text);

    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
    friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(DateTime a, DateTime b) {
        return a.ticks_ <=> b.ticks_;
    }

  private:
    struct Civil {
        int year, month, day;
    };
    Civil ToCivil() const;

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// A parsed ISO-8601 text: the wall-clock time as written and the zone it named, if any.
struct IsoDateTime {
    DateTime value;
    std::optional<int> utcOffsetMinutes;  // "Z" gives 0
};

}  // namespace engine
