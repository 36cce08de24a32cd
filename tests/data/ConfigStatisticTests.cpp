/*
 * Runs the static getters and setters of ConfigStatistic against a headless engine and compares
 * them with the raw entries in engine->prefs. The fixture adds the component that the static calls
 * work through; the last test leaves it out. Besides storing, writes of boosters and of the level
 * raise NoticeCenter events, whose order and contents are recorded by subscribers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "core/NoticeCenter.h"
#include "data/ConfigStatistic.h"

using namespace tessera;

namespace {

struct ConfigStatisticTest : ::testing::Test {
    // The default argument lets TEST_F build the fixture with no fixed time, while a derived
    // fixture can pass an ISO time for the clock.
    explicit ConfigStatisticTest(std::optional<std::string> now = std::nullopt)
        : engine(tessera::testing::HeadlessEngine::Settings{1, now, {}}) {
        engine.Add<ConfigStatistic>();
    }
    tessera::testing::HeadlessEngine engine;
};

}  // namespace

TEST_F(ConfigStatisticTest, FreshInstallReadsDefaults) {
    // The level counts from 1; the counters below start at 0.
    EXPECT_EQ(ConfigStatistic::Level(), 1);
    for (int value : {ConfigStatistic::Score(), ConfigStatistic::PlayCount(),
                      ConfigStatistic::WinCount(), ConfigStatistic::LoseCount(),
                      ConfigStatistic::LoseLevelCount(), ConfigStatistic::AdsInstitialCount(),
                      ConfigStatistic::AdsVideoRewardCount(), ConfigStatistic::TotalRate(),
                      ConfigStatistic::TotalRateActive(), ConfigStatistic::RequestRateSuccess(),
                      ConfigStatistic::Hint(), ConfigStatistic::Undo(), ConfigStatistic::Refresh()})
        EXPECT_EQ(value, 0);
    EXPECT_FALSE(ConfigStatistic::IsGetReward(1));
    EXPECT_EQ(ConfigStatistic::GetGiftTime(), engine::DateTime());
    EXPECT_EQ(ConfigStatistic::GetGiftTime().Year(), 1);
}

TEST_F(ConfigStatisticTest, CountersLiveInTheStoreUnderTheirKeys) {
    ConfigStatistic::SetPlayCount(4);
    ConfigStatistic::SetWinCount(-2);
    ConfigStatistic::SetAdsVideoRewardCount(3);
    ConfigStatistic::SetTotalRateActive(1);
    EXPECT_EQ(engine->prefs.GetInt("cfs-PlayCount-"), 4);
    EXPECT_EQ(engine->prefs.GetInt("cfs-WinCount-"), -2);
    EXPECT_EQ(engine->prefs.GetInt("cfs-KEY_AdsVideo-"), 3);
    EXPECT_EQ(engine->prefs.GetInt("cfs-KEY_RateActiveCount-"), 1);
    // Written past ConfigStatistic on purpose: the getter must see what the store holds now, not
    // an earlier copy.
    engine->prefs.SetInt("cfs-score-", 250);
    EXPECT_EQ(ConfigStatistic::Score(), 250);
    EXPECT_EQ(ConfigStatistic::Instance()->adsVideoRewardCount, 3);
}

TEST_F(ConfigStatisticTest, BoosterWriteAnnouncesItsNewTotalOnce) {
    std::vector<LevelReward> raised;
    auto token = NoticeCenter::OnItemChanged.Subscribe([&](LevelReward r) { raised.push_back(r); });
    ConfigStatistic::SetHint(3);
    // Drops the notice of the preparing write, so that only the three writes below are compared.
    raised.clear();

    ConfigStatistic::SetHint(ConfigStatistic::Hint() + 2);
    ConfigStatistic::SetUndo(0);
    ConfigStatistic::SetRefresh(-1);
    // Each pair is the booster's number and its new total, not the change: Hint goes from 3 to 3 +
    // 2 = 5. Undo is announced although it was already 0, and -1 is neither clamped nor refused.
    EXPECT_EQ(raised, (std::vector<LevelReward>{{3, 5}, {1, 0}, {2, -1}}));
    EXPECT_EQ(ConfigStatistic::Hint(), 5);
    EXPECT_EQ(ConfigStatistic::Refresh(), -1);
}

TEST_F(ConfigStatisticTest, LevelWriteAnnouncesAndMovesTheLossCounter) {
    std::vector<int> levels;
    auto token = NoticeCenter::LevelUpdateEvent.Subscribe([&](int v) { levels.push_back(v); });
    ConfigStatistic::SetLevel(4);
    // The loss counter is stored under the current level, so both increments land in the entry for
    // level 4.
    ConfigStatistic::SetLoseLevelCount(ConfigStatistic::LoseLevelCount() + 1);
    ConfigStatistic::SetLoseLevelCount(ConfigStatistic::LoseLevelCount() + 1);

    ConfigStatistic::SetLevel(5);
    // Moving to level 5 selects another entry, which reads 0, while the count of 2 for level 4
    // stays in the store.
    EXPECT_EQ(ConfigStatistic::LoseLevelCount(), 0);
    EXPECT_EQ(engine->prefs.GetInt("cfs-LoseLevelCount-4"), 2);
    EXPECT_EQ(levels, (std::vector<int>{4, 5}));
}

TEST_F(ConfigStatisticTest, ClaimFlagsAreKeptPerLevel) {
    // Despite its name this call writes: it marks the reward of level 7 as claimed.
    ConfigStatistic::CheckLevelReward(7);
    EXPECT_TRUE(ConfigStatistic::IsGetReward(7));
    EXPECT_FALSE(ConfigStatistic::IsGetReward(8));
    EXPECT_EQ(engine->prefs.GetInt("cfs-level-check7"), 1);
}

TEST_F(ConfigStatisticTest, BrokenGiftTimeReadsAsNeverWithAWarning) {
    // Empties the log, so the count below covers just the warning from the failed read.
    engine.log.TakeRecent();
    engine->prefs.SetString("cfs-KEY_Gift_Time-", "yesterday");
    EXPECT_EQ(ConfigStatistic::GetGiftTime(), engine::DateTime());
    EXPECT_EQ(engine.log.TakeRecent().size(), 1u);
}

struct GiftTimeTest : ConfigStatisticTest {
    GiftTimeTest() : ConfigStatisticTest("2026-03-14T09:26:53.5+05:30") {}
};

TEST_F(GiftTimeTest, LocalTimeRoundTripsToTheTickAsANegativeBinary) {
    // The 7 extra ticks would be lost by any stored form coarser than a single tick.
    const engine::DateTime now = engine->clock.Now().AddTicks(7);
    ConfigStatistic::SetGiftTime(now);
    const std::string stored = engine->prefs.GetString("cfs-KEY_Gift_Time-");
    // The stored number carries the Local kind along with the ticks, and that makes it negative.
    EXPECT_EQ(stored.front(), '-');

    const engine::DateTime read = ConfigStatistic::GetGiftTime();
    EXPECT_EQ(read.Ticks(), now.Ticks());
    EXPECT_EQ(read.Kind(), engine::DateTimeKind::Local);
    // The hour comes back in the device's offset; in UTC it would be 3.
    EXPECT_EQ(read.Hour(), 9);
}

// Uses plain TEST instead of the fixture, so no component exists: setters do nothing and getters
// fall back to their defaults.
TEST(ConfigStatisticWithoutInstance, ReadsDefaultsAndWritesNothing) {
    ConfigStatistic::SetLevel(9);
    ConfigStatistic::SetHint(9);
    EXPECT_EQ(ConfigStatistic::Level(), 1);
    EXPECT_EQ(ConfigStatistic::Hint(), 0);
    EXPECT_FALSE(ConfigStatistic::IsGetReward(1));
}
