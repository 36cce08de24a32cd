/*
 * Checks the events AnalyticManager sends, by name, by parameter order and by the type of each
 * value. The log functions take their numbers from the counters in ConfigStatistic, so a test sets
 * those first, makes the call and then takes the event from the engine's analytics. Taking events
 * also removes them, which lets each call be judged alone within one test.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "GameFixture.h"
#include "data/ConfigStatistic.h"
#include "services/AnalyticManager.h"

using namespace tessera;

namespace {

struct AnalyticManagerTest : ::testing::Test {
    AnalyticManagerTest() {
        engine.Add<ConfigStatistic>();
        engine.Add<AnalyticManager>();
    }

    // Also checks that exactly one event was sent since the last take. An ASSERT can't be used in
    // a function that returns a value, so a missing event yields an empty one and the test goes on
    // to fail without reading past the end.
    engine::AnalyticsEvent OnlyEvent() {
        auto events = engine->analytics.TakeRecent();
        EXPECT_EQ(events.size(), 1u);
        return events.empty() ? engine::AnalyticsEvent{} : events.front();
    }

    tessera::testing::HeadlessEngine engine;
};

using Value = std::variant<std::string, int64_t>;

std::vector<std::string> Names(const engine::AnalyticsEvent& event) {
    std::vector<std::string> names;
    for (auto& p : event.parameters) names.push_back(p.name);
    return names;
}

// The variant keeps the type, so the text "12" and the integer 12 compare as different values.
std::vector<Value> Values(const engine::AnalyticsEvent& event) {
    std::vector<Value> values;
    for (auto& p : event.parameters) values.push_back(p.value);
    return values;
}

// Compared letter by letter and in this order. Other checks rely on the positions too: index 2 is
// Total_Player_Count.
const std::vector<std::string> kLevelNames = {"level",
                                              "score",
                                              "Total_Player_Count",
                                              "Total_Lose_Count",
                                              "Total_Win_Count",
                                              "Level_Lose_Count",
                                              "Intersitial_Count",
                                              "Video_Complete_Count"};

}  // namespace

TEST_F(AnalyticManagerTest, GameStartSetsTheUserPropertyAndSendsTheLevel) {
    AnalyticManager::LogGameStart();
    const auto event = OnlyEvent();
    EXPECT_EQ(event.name, engine::analytics::kEventAppOpen);
    EXPECT_EQ(Names(event), (std::vector<std::string>{"Game_Start"}));
    // The value is the level of a fresh store, 1, sent as text.
    EXPECT_EQ(Values(event), (std::vector<Value>{std::string("1")}));
}

TEST_F(AnalyticManagerTest, LevelEventsCarryTheCountersInOrderWithTheScoreTypedPerEvent) {
    // All eight values differ, so two counters sent in each other's place can't go unnoticed.
    ConfigStatistic::SetLevel(12);
    ConfigStatistic::SetScore(-40);
    ConfigStatistic::SetPlayCount(7);
    ConfigStatistic::SetLoseCount(3);
    ConfigStatistic::SetWinCount(11);
    ConfigStatistic::SetLoseLevelCount(2);
    ConfigStatistic::SetAdsInstitialCount(5);
    ConfigStatistic::SetAdsVideoRewardCount(1);
    // Only the score is passed in, because its type depends on the event while the other seven
    // values are always text.
    const auto counters = [](Value score) {
        return std::vector<Value>{std::string("12"), score,
                                  std::string("7"),  std::string("3"),
                                  std::string("11"), std::string("2"),
                                  std::string("5"),  std::string("1")};
    };

    struct Case {
        void (*log)();
        const char* event;
        Value score;
    };
    // A level start sends the score as an integer, while a win or a loss sends the same -40 as
    // text.
    const Case cases[] = {
        {AnalyticManager::LogLevelStart, engine::analytics::kEventLevelStart, int64_t{-40}},
        {AnalyticManager::LogWin, engine::analytics::kEventLevelUp, std::string("-40")},
        {AnalyticManager::LogLose, engine::analytics::kEventLevelEnd, std::string("-40")},
    };
    for (const Case& c : cases) {
        c.log();
        const auto event = OnlyEvent();
        EXPECT_EQ(event.name, c.event);
        EXPECT_EQ(Names(event), kLevelNames);
        EXPECT_EQ(Values(event), counters(c.score)) << c.event;
    }
}

TEST_F(AnalyticManagerTest, SecondLevelStartAfterAResumeCountsOneMorePlay) {
    for (int i = 0; i < 2; ++i) {
        // The test raises the counter itself, since the log call only reports it. The two events
        // therefore carry 1 and then 2.
        ConfigStatistic::SetPlayCount(ConfigStatistic::PlayCount() + 1);
        AnalyticManager::LogLevelStart();
    }
    const auto events = engine->analytics.TakeRecent();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].parameters[2].value, Value(std::string("1")));
    EXPECT_EQ(events[1].parameters[2].value, Value(std::string("2")));
}

TEST_F(AnalyticManagerTest, RateEventsCarryTheRateCountersAndErrorsSendNothing) {
    ConfigStatistic::SetTotalRate(4);
    ConfigStatistic::SetTotalRateActive(3);
    // Unlike the level events, these have no score and end with the two rate counters, at indices
    // 6 and 7, in place of the video count.
    const std::vector<std::string> names = {
        "level",           "Total_Player_Count", "Total_Lose_Count",
        "Total_Win_Count", "Level_Lose_Count",   "Intersitial_Count",
        "Total_Rate",      "Total_Rate_Active"};
    AnalyticManager::LogRate();
    auto event = OnlyEvent();
    EXPECT_EQ(event.name, "Event_Rate");
    EXPECT_EQ(Names(event), names);
    EXPECT_EQ(event.parameters[6].value, Value(std::string("4")));
    EXPECT_EQ(event.parameters[7].value, Value(std::string("3")));

    AnalyticManager::LogRequestSuccess();
    event = OnlyEvent();
    EXPECT_EQ(event.name, "Event_Request_Success");
    EXPECT_EQ(Names(event), names);

    // OnlyEvent has already taken the earlier events, so anything found after these three calls
    // would have come from them.
    AnalyticManager::LogRateError("NetworkError");
    AnalyticManager::LogAdsInstitials();
    AnalyticManager::LogAdsVideoReward();
    EXPECT_TRUE(engine->analytics.TakeRecent().empty());
}
