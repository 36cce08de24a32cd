/*
 * Tests DateTime as a count of ticks from the start of year 1 to the end of year 9999, with a kind
 * that tells local, UTC and unspecified times apart. The cases go from civil fields to ticks and
 * back, through arithmetic that clamps at both ends, and through the binary and ISO 8601 forms.
 * Zone offsets are passed in as minutes, so no result depends on the zone of the machine.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"

namespace engine {
namespace {

DateTime Civil(int y, int mo, int d, int h = 0, int mi = 0, int s = 0,
               DateTimeKind kind = DateTimeKind::Unspecified) {
    auto value = DateTime::FromCivil(y, mo, d, h, mi, s, kind);
    // An impossible date is reported here, and the test then carries on with a default DateTime.
    EXPECT_TRUE(value) << y << "-" << mo << "-" << d;
    return value.value_or(DateTime());
}

TEST(DateTime, CivilFieldsOfKnownDates) {
    struct Case {
        int y, mo, d, h, mi, s;
        // Days of the week count from Sunday as 0, so Thursday, 1 January 1970, is 4. Days of the
        // year count from 1: 1 March 1900 is 31 + 28 + 1 = 60, as 1900 was no leap year.
        int dayOfWeek, dayOfYear;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 1, 1},           {1900, 3, 1, 12, 0, 0, 4, 60},
        {1970, 1, 1, 0, 0, 0, 4, 1},        {2000, 2, 29, 6, 30, 15, 2, 60},
        {2024, 12, 31, 23, 59, 59, 2, 366}, {2026, 12, 31, 23, 59, 30, 4, 365},
        {9999, 12, 31, 23, 59, 59, 5, 365},
    };
    for (const Case& c : cases) {
        DateTime t = Civil(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear) << c.y << "-" << c.mo << "-" << c.d;
    }
    EXPECT_EQ(Civil(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(Civil(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
    // The last tick of the range: a second has 10,000,000 ticks, so 9,999,999 more still belong to
    // 23:59:59.
    EXPECT_EQ(DateTime(DateTime::kMaxTicks).Ticks(),
              Civil(9999, 12, 31, 23, 59, 59).Ticks() + 9'999'999);
}

TEST(DateTime, EveryDayOfTheCalendarRoundTrips) {
    DateTime day;
    // A second calendar, advanced one day at a time, to compare with the fields that DateTime
    // works out from the ticks.
    int year = 1, month = 1, dayOfMonth = 1;
    for (std::int64_t index = 0; index * DateTime::kTicksPerDay <= DateTime::kMaxTicks; ++index) {
        day = DateTime(index * DateTime::kTicksPerDay);
        // ASSERT rather than EXPECT, because one wrong day could otherwise repeat its failure for
        // millions of days.
        ASSERT_EQ(day.Year(), year);
        ASSERT_EQ(day.Month(), month);
        ASSERT_EQ(day.Day(), dayOfMonth);
        if (++dayOfMonth > DateTime::DaysInMonth(year, month)) {
            dayOfMonth = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    // The counter has rolled over past 31 December 9999, which proves that the loop covered the
    // whole range.
    EXPECT_EQ(year, 10000);
}

TEST(DateTime, NonexistentCivilDatesAreRefused) {
    EXPECT_FALSE(DateTime::FromCivil(2023, 2, 29));
    // Years divisible by 100 are leap years only if 400 divides them too: 1900 is not, 2000 is.
    EXPECT_FALSE(DateTime::FromCivil(1900, 2, 29));
    EXPECT_TRUE(DateTime::FromCivil(2000, 2, 29));
    EXPECT_FALSE(DateTime::FromCivil(2024, 4, 31));
    EXPECT_FALSE(DateTime::FromCivil(2024, 13, 1));
    EXPECT_FALSE(DateTime::FromCivil(0, 12, 31));
    EXPECT_FALSE(DateTime::FromCivil(10000, 1, 1));
    EXPECT_FALSE(DateTime::FromCivil(2024, 1, 1, 24));
    EXPECT_FALSE(DateTime::FromCivil(2024, 1, 1, 0, 60));
}

TEST(DateTime, ArithmeticCrossesMonthAndYearEndsAndClampsAtTheRange) {
    DateTime t = Civil(2026, 12, 31, 23, 59, 30, DateTimeKind::Local);
    // 23:59:30 plus 45 seconds is 00:00:15 on the next day, here also the next year.
    DateTime later = t.AddSeconds(45);
    EXPECT_EQ(later.Year(), 2027);
    EXPECT_EQ(later.DayOfYear(), 1);
    EXPECT_EQ(later.Second(), 15);
    EXPECT_EQ(later.Kind(), DateTimeKind::Local);
    EXPECT_EQ((later - t).TotalSeconds(), 45.0);
    // The two sides differ in kind, Local and Unspecified, so equality has to ignore it. That is
    // why the kind is checked separately.
    EXPECT_EQ(later.Date(), Civil(2027, 1, 1));
    EXPECT_EQ(later.Date().Kind(), DateTimeKind::Local);

    EXPECT_EQ(Civil(2024, 2, 28).AddDays(1), Civil(2024, 2, 29));
    EXPECT_EQ(Civil(2023, 2, 28).AddDays(1), Civil(2023, 3, 1));
    EXPECT_EQ(Civil(2024, 3, 1).AddDays(-1), Civil(2024, 2, 29));
    EXPECT_EQ(Civil(2024, 1, 1).AddSeconds(0.5).Millisecond(), 500);

    TimeSpan span = Civil(2024, 1, 3, 5, 6, 7) - Civil(2024, 1, 1);
    // The span is split into parts, not totals: Hours is the 5 left over after 2 whole days, not
    // 53.
    EXPECT_EQ(span.Days(), 2);
    EXPECT_EQ(span.Hours(), 5);
    EXPECT_EQ(span.Minutes(), 6);
    EXPECT_EQ(span.Seconds(), 7);
    EXPECT_LT(Civil(2024, 1, 1) - Civil(2024, 1, 3), TimeSpan());

    EXPECT_EQ(DateTime().AddSeconds(-1).Ticks(), 0);
    EXPECT_EQ(Civil(9999, 12, 31).AddDays(5).Ticks(), DateTime::kMaxTicks);
    // Far more than a 64-bit integer can hold, so the range has to be checked before the seconds
    // are converted to ticks.
    EXPECT_EQ(DateTime().AddSeconds(1e300).Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(DateTime(-5).Ticks(), 0);
}

TEST(DateTime, BinaryFormMarksKindInTheTopBits) {
    const std::int64_t ticks = Civil(2026, 12, 31, 23, 59, 30).Ticks();
    const std::int64_t bit62 = std::int64_t{1} << 62;

    EXPECT_EQ(DateTime(ticks).ToBinary(60), ticks);
    EXPECT_EQ(DateTime(ticks, DateTimeKind::Utc).ToBinary(60), ticks | bit62);

    // Local is stored as UTC with bit 63 set, so the integer is negative.
    std::int64_t local = DateTime(ticks, DateTimeKind::Local).ToBinary(60);
    EXPECT_LT(local, 0);
    // The low 62 bits hold the ticks in UTC: at an offset of 60 minutes, 23:59:30 is stored as
    // 22:59:30.
    EXPECT_EQ(local & (bit62 - 1), ticks - 60 * DateTime::kTicksPerMinute);
    EXPECT_EQ(local & bit62, 0);

    auto same = DateTime::FromBinary(local, 60);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->Ticks(), ticks);
    EXPECT_EQ(same->Kind(), DateTimeKind::Local);
    // Read in another zone, the same instant shows that zone's wall clock.
    auto elsewhere = DateTime::FromBinary(local, -300);
    ASSERT_TRUE(elsewhere);
    // 22:59:30 UTC at an offset of -300 minutes is 17:59:30.
    EXPECT_EQ(elsewhere->Hour(), 17);
    EXPECT_EQ(elsewhere->Kind(), DateTimeKind::Local);

    auto utc = DateTime::FromBinary(ticks | bit62, 60);
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->Ticks(), ticks);
    EXPECT_EQ(utc->Kind(), DateTimeKind::Utc);

    // Without a kind bit the value is Unspecified, and the offset of 120 must not shift it.
    auto zero = DateTime::FromBinary(0, 120);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->Ticks(), 0);
    EXPECT_EQ(zero->Kind(), DateTimeKind::Unspecified);

    // Ticks past the range are refused here, not clamped as in the arithmetic, with or without the
    // UTC bit.
    EXPECT_FALSE(DateTime::FromBinary(DateTime::kMaxTicks + 1, 0));
    EXPECT_FALSE(DateTime::FromBinary((DateTime::kMaxTicks + 1) | bit62, 0));
}

TEST(DateTime, LocalTimeBeforeUtcStartIsStoredWithTwoToTheSixtyTwoAdded) {
    DateTime early = Civil(1, 1, 1, 0, 30, 0, DateTimeKind::Local);
    std::int64_t stored = early.ToBinary(60);
    const std::int64_t bit62 = std::int64_t{1} << 62;
    // Half past midnight at an offset of 60 minutes lies 30 minutes before tick 0 in UTC. Adding
    // 2^62 turns the negative count into one the low 62 bits can hold, and FromBinary has to undo
    // it.
    EXPECT_EQ(stored & (bit62 - 1), bit62 - 30 * DateTime::kTicksPerMinute);
    auto back = DateTime::FromBinary(stored, 60);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), early.Ticks());
}

TEST(DateTime, Iso8601ParsesOffsetsAndFormatsBack) {
    struct Case {
        const char* text;
        DateTimeKind kind;
        // Minutes east of UTC, so "-0530" is -330. It is empty when the text names no offset,
        // which differs from the 0 of "Z".
        std::optional<int> offset;
        // The clock time as written in the text, not converted to UTC.
        DateTime wall;
        const char* formatted;
    };
    // Several inputs come back in a normal form: a space becomes "T", missing seconds become ":00"
    // and "+14" becomes "+14:00". Of ten fraction digits the first seven are kept, as a tick is
    // the seventh decimal place, and ".25" is 2,500,000 ticks.
    const Case cases[] = {
        {"2026-12-31T23:59:30+01:00", DateTimeKind::Local, 60, Civil(2026, 12, 31, 23, 59, 30),
         "2026-12-31T23:59:30+01:00"},
        {"2026-12-31T23:59:30Z", DateTimeKind::Utc, 0, Civil(2026, 12, 31, 23, 59, 30),
         "2026-12-31T23:59:30Z"},
        {"2026-12-31T23:59:30", DateTimeKind::Unspecified, std::nullopt,
         Civil(2026, 12, 31, 23, 59, 30), "2026-12-31T23:59:30"},
        {"2024-02-29 08:05-0530", DateTimeKind::Local, -330, Civil(2024, 2, 29, 8, 5),
         "2024-02-29T08:05:00-05:30"},
        {"2024-03-01", DateTimeKind::Unspecified, std::nullopt, Civil(2024, 3, 1),
         "2024-03-01T00:00:00"},
        {"2024-03-01T10:00:00.1234567891+14", DateTimeKind::Local, 840,
         Civil(2024, 3, 1, 10).AddTicks(1234567), "2024-03-01T10:00:00.1234567+14:00"},
        {"2024-03-01T10:00:00.25Z", DateTimeKind::Utc, 0, Civil(2024, 3, 1, 10).AddTicks(2'500'000),
         "2024-03-01T10:00:00.25Z"},
    };
    for (const Case& c : cases) {
        auto parsed = DateTime::ParseIso8601(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->value.Ticks(), c.wall.Ticks()) << c.text;
        EXPECT_EQ(parsed->value.Kind(), c.kind) << c.text;
        EXPECT_EQ(parsed->utcOffsetMinutes, c.offset) << c.text;
        // The 0 stands in only for Unspecified values, which are written without an offset.
        EXPECT_EQ(parsed->value.ToIso8601(parsed->utcOffsetMinutes.value_or(0)), c.formatted);
    }
}

TEST(DateTime, Iso8601RefusesMalformedText) {
    // Each text breaks one rule, such as a one-digit month, hour 24, a fraction without digits, an
    // hour without minutes, or extra characters before or after. "2026-02-29" has the right shape
    // but names a day that does not exist.
    for (const char* bad :
         {"", "2026", "2026-2-03", "2026-13-01T00:00:00Z", "2026-02-29", "2026-12-31T24:00:00",
          "2026-12-31T23:59:60", "2026-12-31T23:59:30+1", "2026-12-31T23:59:30+01:00x",
          "2026-12-31T23:59:30+19:00", "2026-12-31T23:59:30.Z", "2026-12-31T23", " 2026-12-31"}) {
        EXPECT_FALSE(DateTime::ParseIso8601(bad)) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace engine
