/*
 * Tests the daily reward calendar by moving a fixed device clock and collecting on different days.
 * Progress is two stored values, the day number of the last collection and the index of the cell
 * collected then; today's cell is worked out from them and the clock. The fixture loads the
 * calendar before each test, and helpers read or overwrite the stored index to set up cases that
 * would take weeks of play.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "data/DailyRewardManager.h"

namespace tessera {
namespace {

engine::DateTime Local(int year, int month, int day, int hour = 12) {
    return engine::DateTime::FromCivil(year, month, day, hour, 0, 0, engine::DateTimeKind::Local)
        .value();
}

// The result is ordered by date but has gaps at the new year: 2026365 is followed by 2027001. In
// the leap year 2024, 29 February is day 31 + 29 = 60, hence 2024060, and later days are one
// higher than in 2023.
TEST(DailyDayNumber, IsYearTimesThousandPlusDayOfYear) {
    struct Case {
        engine::DateTime local;
        int expected;
    };
    const Case cases[] = {
        {Local(2026, 1, 1, 0), 2026001}, {Local(2026, 12, 31, 23), 2026365},
        {Local(2024, 2, 29), 2024060},   {Local(2024, 3, 1), 2024061},
        {Local(2023, 3, 1), 2023060},    {Local(2024, 12, 31), 2024366},
        {Local(2025, 1, 1), 2025001},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyRewardManager::DayNumber(c.local), c.expected) << c.local.ToIso8601();
}

// The calendar of assets/daily.json on a device clock fixed at 2026-06-10, local time.
class DailyRewardTest : public ::testing::Test {
  protected:
    DailyRewardTest() {
        // The clock is set before the manager is added and loaded, so everything it does sees the
        // fixed date.
        engine->clock.Set("2026-06-10T12:00:00+02:00");
        daily = &engine.Add<DailyRewardManager>();
        engine->routines.Start(daily->LoadData(), *daily);
        // LoadData is a routine, so the engine has to be stepped before its calendar can be used.
        engine.Step(2);
    }

    void SetClock(const std::string& iso) { ASSERT_TRUE(engine->clock.Set(iso)) << iso; }
    int StoredDayIndex() { return daily->Datas().dayIndex.GetValue(engine->prefs, engine->log); }
    void StoreDayIndex(int value) {
        daily->Datas().dayIndex.SetValue(value, engine->prefs, engine->log);
    }
    // Today's cell and whether it is collected.
    std::pair<int, bool> Today() {
        // Starts as true so that a false in the result must come from GetTodayDay.
        bool collected = true;
        const int cell = DailyRewardManager::GetTodayDay(collected);
        return {cell, collected};
    }

    testing::HeadlessEngine engine;
    DailyRewardManager* daily = nullptr;
};

TEST_F(DailyRewardTest, TodayIsLocalCalendarDayOfTheDeviceClock) {
    // 10 June is day 151 + 10 = 161 of a common year.
    EXPECT_EQ(DailyRewardManager::GetNow(), 2026161);
    // Already the new year in UTC, still 31 December on the device.
    SetClock("2026-12-31T23:30:00-05:00");
    EXPECT_EQ(DailyRewardManager::GetNow(), 2026365);
}

TEST_F(DailyRewardTest, TodaysCellFollowsTheLastCollection) {
    // With no last collection the stored index is ignored and cell 0 is due. A last day equal to
    // or later than today means the stored cell is already collected, so setting the clock back
    // earns nothing. Any earlier day moves on by exactly one cell, however many days were missed,
    // and 27 + 1 wraps to 0.
    struct Case {
        const char* what;
        int lastTime;
        int dayIndex;
        std::pair<int, bool> expected;
    };
    const int today = 2026161;
    const Case cases[] = {
        {"never collected", 0, 9, {0, false}},
        {"collected today", today, 4, {4, true}},
        {"collected yesterday", today - 1, 4, {5, false}},
        {"ten days later, one cell on", today - 10, 4, {5, false}},
        {"a year later, one cell on", today - 1000, 4, {5, false}},
        {"clock set back before the collection", today + 3, 4, {4, true}},
        {"after the last cell", today - 1, 27, {0, false}},
    };
    for (const Case& c : cases) {
        DailyRewardManager::SetLastTime(c.lastTime);
        StoreDayIndex(c.dayIndex);
        EXPECT_EQ(Today(), c.expected) << c.what;
    }
}

TEST_F(DailyRewardTest, CollectingAdvancesOneCellPerDayAndWraps) {
    EXPECT_TRUE(DailyRewardManager::CanCollectToday());
    EXPECT_TRUE(DailyRewardManager::GetReward(DailyRewardManager::GetDailyData(0)));
    EXPECT_EQ(DailyRewardManager::GetLastTime(), 2026161);
    // The first collection stores the cell just collected, not the next one due.
    EXPECT_EQ(StoredDayIndex(), 0);
    EXPECT_EQ(Today(), std::make_pair(0, true));
    EXPECT_FALSE(DailyRewardManager::CanCollectToday());

    SetClock("2026-06-11T08:00:00+02:00");
    EXPECT_EQ(Today(), std::make_pair(1, false));
    // An empty item still advances the calendar: the stored index comes from today's cell, not
    // from the item passed in.
    DailyRewardManager::GetReward({});
    EXPECT_EQ(StoredDayIndex(), 1);

    StoreDayIndex(27);
    // Two weeks have passed since the last collection, yet the calendar moves only from cell 27 to
    // cell 0.
    SetClock("2026-06-25T08:00:00+02:00");
    EXPECT_EQ(Today(), std::make_pair(0, false));
    DailyRewardManager::GetReward({});
    EXPECT_EQ(StoredDayIndex(), 0);
    EXPECT_EQ(Today(), std::make_pair(0, true));
}

TEST_F(DailyRewardTest, NewYearIsANewDay) {
    SetClock("2026-12-31T23:50:00+01:00");
    DailyRewardManager::GetReward({});
    // The first call stores cell 0 and this one cell 1 on the same day, which is why cell 2 is due
    // after midnight.
    DailyRewardManager::GetReward({});  // the popup refuses this; the calendar itself does not
    EXPECT_EQ(Today(), std::make_pair(1, true));
    SetClock("2027-01-01T00:10:00+01:00");
    EXPECT_EQ(Today(), std::make_pair(2, false));
}

TEST_F(DailyRewardTest, ProgressIsStoredProtected) {
    DailyRewardManager::GetReward({});
    // Collecting on a second day makes the stored values 2026162 and 1, the plain texts that must
    // not show up below.
    SetClock("2026-06-11T08:00:00+02:00");
    DailyRewardManager::GetReward({});
    for (const char* key : {"daily-lastTime-", "daily-dayIndex-"}) {
        const std::string stored = engine->prefs.GetString(key, "");
        EXPECT_FALSE(stored.empty()) << key;
        EXPECT_EQ(stored.find("2026162"), std::string::npos) << key;
        EXPECT_NE(stored, "1") << key;
    }
}

TEST_F(DailyRewardTest, DamagedProgressStartsTheCalendarAfresh) {
    DailyRewardManager::GetReward({});
    engine->prefs.SetString("daily-lastTime-", "not a protected number");
    // An unreadable last day counts as never collected, so cell 0 is due again.
    EXPECT_EQ(Today(), std::make_pair(0, false));

    DailyRewardManager::SetLastTime(2026160);
    // Index 40 lies outside the 28 cells and is taken as 0; with the last collection a day
    // earlier, cell 1 is due.
    StoreDayIndex(40);
    EXPECT_EQ(Today(), std::make_pair(1, false));
    DailyRewardManager::GetReward({});
    EXPECT_EQ(StoredDayIndex(), 1);
}

TEST_F(DailyRewardTest, ShippedCalendarHasTwentyEightCellsWithAPackEachSeventhDay) {
    const auto& items = daily->Datas().items;
    ASSERT_EQ(items.size(), 28u);
    for (size_t i = 0; i < items.size(); ++i) {
        const DailyItemData& cell = items[i];
        EXPECT_EQ(cell.id, std::to_string(i));
        EXPECT_EQ(cell.name, "Day " + std::to_string(i + 1));
        EXPECT_GT(cell.Amount, 0) << i;
        EXPECT_FALSE(cell.sprite.empty()) << i;
        // Holds for indexes 6, 13, 20 and 27, which are days 7, 14, 21 and 28.
        if (i % 7 == 6)
            EXPECT_EQ(cell.type, ItemType::Pack3) << i;
        else
            EXPECT_TRUE(cell.type == ItemType::Undo || cell.type == ItemType::Refresh ||
                        cell.type == ItemType::Hint)
                << i;
    }
    EXPECT_TRUE(daily->Datas().lastTime.confidentiality);
    EXPECT_TRUE(daily->Datas().dayIndex.confidentiality);
    // One past the last index gives an empty item instead of failing.
    EXPECT_EQ(DailyRewardManager::GetDailyData(28).type, ItemType::None);
}

TEST(DailyRewardWithoutManager, ReportsNothingToCollect) {
    bool collected = true;
    EXPECT_EQ(DailyRewardManager::GetTodayDay(collected), 0);
    // Not collected does not mean collectable: without a manager both answers are false, so
    // callers need CanCollectToday.
    EXPECT_FALSE(collected);
    EXPECT_FALSE(DailyRewardManager::CanCollectToday());
}

}  // namespace
}  // namespace tessera
