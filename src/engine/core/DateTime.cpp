/*
 * Does calendar arithmetic on a single integer, the count of 100-nanosecond ticks since
 * 0001-01-01, paired with a kind. FromCivil and ToCivil convert between ticks and a date by way of
 * a day number, while the time-of-day getters need only division and remainder. ToBinary and
 * FromBinary pack ticks and kind into 64 bits; ToIso8601 and ParseIso8601 do the same job for
 * text. No time zone is looked up here: callers pass the UTC offset in minutes, and parsing
 * returns the one it read.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// In the packed form the low 62 bits hold ticks, bit 62 marks Utc and bit 63 marks Local.
constexpr std::int64_t kLocalMask = std::int64_t{1} << 62;  // reused as the 2^62 ceiling
constexpr std::uint64_t kLocalFlag = std::uint64_t{1} << 63;
constexpr std::int64_t kTicksMask = kLocalMask - 1;

// Days from 0001-01-01 to the given proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    std::int64_t y = year - (month <= 2 ? 1 : 0);
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yearOfEra = y - era * 400;
    // The fraction gives the days before a month counted from March: April (1) gives 155 / 5 = 31,
    // May (2) gives 308 / 5 = 61.
    std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    constexpr std::int64_t kDaysTo0001 = 306;  // 0000-03-01 to 0001-01-01
    // 400 years always have 146097 days. For 0001-01-01 the era is 0 and dayOfEra 306, so the
    // result is 0.
    return era * 146097 + dayOfEra - kDaysTo0001;
}

std::int64_t Clamp(std::int64_t ticks) {
    return std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks);
}

std::int64_t SecondsToTicks(double seconds) {
    double ticks = seconds * static_cast<double>(DateTime::kTicksPerSecond);
    // Anything this large leaves the range anyway; keep llround defined.
    constexpr double kLimit = 4e18;
    // Written as a negation so that NaN, which fails every comparison, is caught here and becomes
    // the lower limit instead of reaching llround.
    if (!(ticks > -kLimit)) return -static_cast<std::int64_t>(kLimit);
    if (!(ticks < kLimit)) return static_cast<std::int64_t>(kLimit);
    return std::llround(ticks);
}

// Reads exactly `count` digits at `at`.
bool Digits(std::string_view text, std::size_t& at, int count, int& out) {
    if (at + static_cast<std::size_t>(count) > text.size()) return false;
    out = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[at + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    // Moves on only after success; a failed read leaves `at` where it was, though `out` may hold a
    // partial number.
    at += static_cast<std::size_t>(count);
    return true;
}

// Steps over `c` if it is next and otherwise changes nothing, so callers can use it for optional
// characters as well as required ones.
bool Accept(std::string_view text, std::size_t& at, char c) {
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(SecondsToTicks(seconds));
}

double TimeSpan::TotalSeconds() const {
    return static_cast<double>(ticks_) / static_cast<double>(DateTime::kTicksPerSecond);
}
// Division truncates toward zero, so the parts of a negative span carry the sign: -90 seconds has
// Minutes -1 and Seconds -30.
int TimeSpan::Days() const {
    return static_cast<int>(ticks_ / DateTime::kTicksPerDay);
}
int TimeSpan::Hours() const {
    return static_cast<int>(ticks_ / DateTime::kTicksPerHour % 24);
}
int TimeSpan::Minutes() const {
    return static_cast<int>(ticks_ / DateTime::kTicksPerMinute % 60);
}
int TimeSpan::Seconds() const {
    return static_cast<int>(ticks_ / DateTime::kTicksPerSecond % 60);
}

// Every result built here is clamped, so arithmetic that leaves the range stops at the first or
// last tick instead of wrapping or failing.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(Clamp(ticks)), kind_(kind) {}

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute,
                                            int second, DateTimeKind kind) {
    // Out-of-range fields are refused, not carried over: 30 February and second 60 both give
    // nullopt.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        return std::nullopt;
    }
    std::int64_t ticks = DaysFromCivil(year, month, day) * kTicksPerDay + hour * kTicksPerHour +
                         minute * kTicksPerMinute + second * kTicksPerSecond;
    return DateTime(ticks, kind);
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime::Civil DateTime::ToCivil() const {
    // Inverse of DaysFromCivil, counted from 0000-03-01 so that leap days end each year.
    std::int64_t z = ticks_ / kTicksPerDay + 306;
    std::int64_t era = z / 146097;
    std::int64_t dayOfEra = z - era * 146097;
    // The corrections take out leap days before dividing by 365. Day 1460, the leap day closing
    // the fourth year, gives (1460 - 1) / 365 = 3, where a plain division would give 4.
    std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula of DaysFromCivil: day 31 gives 157 / 153 = 1, which is April, and
    // then day 31 - 31 + 1 = 1.
    std::int64_t mp = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the previous March-based year, so they get the year
    // back.
    int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int DateTime::Year() const {
    return ToCivil().year;
}
int DateTime::Month() const {
    return ToCivil().month;
}
int DateTime::Day() const {
    return ToCivil().day;
}
int DateTime::Hour() const {
    return static_cast<int>(ticks_ / kTicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / kTicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / kTicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / 10'000 % 1000);
}
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
    // Sunday is 0: day number 0 gives 1 for Monday, and day number 6 gives 0.
    return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}
int DateTime::DayOfYear() const {
    Civil c = ToCivil();
    return static_cast<int>(ticks_ / kTicksPerDay - DaysFromCivil(c.year, 1, 1)) + 1;
}
DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_);
}
TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(ticks_ % kTicksPerDay);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Both operands are bounded well inside int64 once `ticks` is clamped to the span.
    std::int64_t delta = std::clamp<std::int64_t>(ticks, -kMaxTicks - 1, kMaxTicks + 1);
    return DateTime(ticks_ + delta, kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(SecondsToTicks(seconds));
}

std::int64_t DateTime::ToBinary(int utcOffsetMinutes) const {
    switch (kind_) {
        case DateTimeKind::Local: {
            // Local times are stored as UTC, so reading them back with another offset shows the
            // same instant on a different clock.
            std::int64_t utc = ticks_ - std::int64_t{utcOffsetMinutes} * kTicksPerMinute;
            // Happens only close to the first day: 01:00 on 0001-01-01 at +120 minutes is one hour
            // before zero, stored as 2^62 minus one hour.
            if (utc < 0) utc += kLocalMask;
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalFlag);
        }
        case DateTimeKind::Utc:
            return ticks_ | kLocalMask;
        case DateTimeKind::Unspecified:
            return ticks_;
    }
    return ticks_;
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t data, int utcOffsetMinutes) {
    // Tested before the Utc bit, because a Local value is decoded differently.
    if (static_cast<std::uint64_t>(data) & kLocalFlag) {
        std::int64_t utc = data & kTicksMask;
        // A negative UTC tick count was stored with 2^62 added.
        if (utc > kLocalMask - kTicksPerDay) utc -= kLocalMask;
        // Adding the offset restores local time; a result outside the range is clamped by the
        // constructor, whereas the other kinds are refused below.
        return DateTime(utc + std::int64_t{utcOffsetMinutes} * kTicksPerMinute,
                        DateTimeKind::Local);
    }
    std::int64_t ticks = data & kTicksMask;
    if (ticks > kMaxTicks) return std::nullopt;
    return DateTime(ticks, (data & kLocalMask) ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::string DateTime::ToIso8601(int utcOffsetMinutes) const {
    Civil c = ToCivil();
    char text[64];
    int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month,
                          c.day, Hour(), Minute(), Second());
    std::string out(text, static_cast<std::size_t>(n));
    // Trailing zeros are trimmed, so 5,000,000 ticks print as ".5". The test for zero matters:
    // without it a whole second would end in a bare point.
    if (std::int64_t fraction = ticks_ % kTicksPerSecond; fraction != 0) {
        std::snprintf(text, sizeof text, ".%07lld", static_cast<long long>(fraction));
        std::string digits(text);
        digits.erase(digits.find_last_not_of('0') + 1);
        out += digits;
    }
    if (kind_ == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        // The sign is split off first so that -90 prints as "-01:30"; dividing -90 directly would
        // make both parts negative.
        int magnitude = utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes;
        std::snprintf(text, sizeof text, "%c%02d:%02d", utcOffsetMinutes < 0 ? '-' : '+',
                      magnitude / 60, magnitude % 60);
        out += text;
    }
    return out;
}

std::optional<IsoDateTime> DateTime::ParseIso8601(std::string_view text) {
    std::size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(text, at, 4, year) || !Accept(text, at, '-') || !Digits(text, at, 2, month) ||
        !Accept(text, at, '-') || !Digits(text, at, 2, day)) {
        return std::nullopt;
    }
    std::int64_t fraction = 0;
    // The time is optional, but once a separator is read hours and minutes are required; seconds
    // may be left out.
    if (Accept(text, at, 'T') || Accept(text, at, ' ')) {
        if (!Digits(text, at, 2, hour) || !Accept(text, at, ':') || !Digits(text, at, 2, minute)) {
            return std::nullopt;
        }
        if (Accept(text, at, ':')) {
            if (!Digits(text, at, 2, second)) return std::nullopt;
            if (Accept(text, at, '.') || Accept(text, at, ',')) {
                // Each digit is worth a tenth of the one before: ".25" adds 2 * 1,000,000 + 5 *
                // 100,000 = 2,500,000 ticks.
                std::int64_t scale = kTicksPerSecond;
                std::size_t start = at;
                for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
                    // Digits past the seventh are finer than a tick and are dropped.
                    if (scale > 1) {
                        scale /= 10;
                        fraction += (text[at] - '0') * scale;
                    }
                }
                if (at == start) return std::nullopt;
            }
        }
    }
    std::optional<DateTime> civil = FromCivil(year, month, day, hour, minute, second);
    if (!civil) return std::nullopt;

    // The offset stays nullopt unless a suffix follows, which lets callers tell "no zone given"
    // from an offset of 0.
    IsoDateTime parsed{civil->AddTicks(fraction), std::nullopt};
    if (Accept(text, at, 'Z') || Accept(text, at, 'z')) {
        parsed.value = parsed.value.WithKind(DateTimeKind::Utc);
        parsed.utcOffsetMinutes = 0;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int sign = text[at] == '-' ? -1 : 1;
        ++at;
        int offsetHours = 0, offsetMinutes = 0;
        if (!Digits(text, at, 2, offsetHours)) return std::nullopt;
        // The minutes and their colon are optional, so "+05", "+0530" and "+05:30" are all
        // accepted, but "+05:" is not.
        if (at < text.size()) {
            Accept(text, at, ':');
            if (!Digits(text, at, 2, offsetMinutes)) return std::nullopt;
        }
        if (offsetHours > 18 || offsetMinutes > 59 || offsetHours * 60 + offsetMinutes > 18 * 60) {
            return std::nullopt;
        }
        // The value stays the clock time as written; the offset is returned beside it, not
        // applied.
        parsed.value = parsed.value.WithKind(DateTimeKind::Local);
        parsed.utcOffsetMinutes = sign * (offsetHours * 60 + offsetMinutes);
    }
    // Anything left over, such as a trailing space, makes the whole text invalid.
    if (at != text.size()) return std::nullopt;
    return parsed;
}

}  // namespace engine
