/*
 * Drives the two ways to a rating, the store page opened by RateActive and the in-app review flow
 * started by RatePassive or CallReviewAndroid, and checks the counters, analytics events and
 * stored flag that each leaves behind. The review flow needs frames to finish, so tests wait
 * before looking at results. Failures are set up in the engine's settings before it is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "data/ConfigStatistic.h"
#include "services/AnalyticManager.h"
#include "services/ReviewManager.h"

namespace tessera {
namespace {

// The outcomes go in through Settings because HeadlessEngine copies them into the engine's
// configuration while constructing it.
testing::HeadlessEngine::Settings WithReview(bool requestFails, bool launchFails) {
    testing::HeadlessEngine::Settings settings;
    settings.review.requestFails = requestFails;
    settings.review.launchFails = launchFails;
    return settings;
}

// Holds an engine with the statistics, analytics and review components, stepped one frame so that
// they have started. Derived fixtures can pass their own settings.
class ReviewManagerTest : public ::testing::Test {
  protected:
    explicit ReviewManagerTest(testing::HeadlessEngine::Settings settings = {})
        : engine(std::move(settings)) {
        engine.Add<ConfigStatistic>();
        engine.Add<AnalyticManager>();
        engine.Add<ReviewManager>();
        engine.Step();
        // Drops the events recorded during start-up, so that Events() returns only what the test
        // itself caused.
        engine->analytics.TakeRecent();
    }
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& event : engine->analytics.TakeRecent()) names.push_back(event.name);
        return names;
    }

    testing::HeadlessEngine engine;
};

TEST_F(ReviewManagerTest, RateActiveOpensTheStorePageCountsEveryPressAndRemembersIt) {
    EXPECT_FALSE(ReviewManager::isRate());
    ReviewManager::RateActive();
    // The second press comes when the game already counts as rated, yet it opens the page, counts
    // and reports again.
    ReviewManager::RateActive();

    EXPECT_EQ(engine.urls().Opened(),
              (std::vector<std::string>{"market://details?id=game.tessera",
                                        "market://details?id=game.tessera"}));
    EXPECT_EQ(ConfigStatistic::TotalRate(), 2);
    EXPECT_EQ(ConfigStatistic::TotalRateActive(), 2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Event_Rate", "Event_Rate"}));
    EXPECT_TRUE(ReviewManager::isRate());
    // The fallback is 0, so reading 1 proves that the key was written.
    EXPECT_EQ(engine->prefs.GetInt("key-rate-", 0), 1);
}

TEST_F(ReviewManagerTest, RefusedStoreLinkIsNotARating) {
    engine->adSettings.packageName = "game tessera";  // a space: no opener takes it
    ReviewManager::RateActive();
    EXPECT_TRUE(engine.urls().Opened().empty());
    EXPECT_EQ(ConfigStatistic::TotalRate(), 0);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(ReviewManager::isRate());
}

TEST_F(ReviewManagerTest, AnyPositiveStoredValueReadsAsRated) {
    // The rule is above zero, not merely non-zero: 7 reads as rated and -1 does not.
    for (auto [stored, rated] : {std::pair{0, false}, {1, true}, {7, true}, {-1, false}}) {
        engine->prefs.SetInt(ReviewManager::KEY_RATE, stored);
        EXPECT_EQ(ReviewManager::isRate(), rated) << stored;
    }
}

TEST(ReviewManagerPassive, WaitsForTheSecondPlayOrFourMinutesAndRunsUntilOneCompletes) {
    struct Case {
        int playCount;
        double gameSeconds;
        int successesBefore;
        bool runs;
    };
    // With one play, 239 s falls short and 240 s is enough. {0, 300} passes on time alone and {2,
    // 0} on plays alone. {5, 10, 1} has the plays, but its earlier success blocks the prompt.
    const Case cases[] = {
        {1, 239, 0, false}, {1, 240, 0, true}, {0, 300, 0, true},
        {2, 0, 0, true},    {5, 10, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.playCount) + " plays, " + std::to_string(c.gameSeconds) +
                     " s");
        testing::HeadlessEngine fresh;
        fresh.Add<ConfigStatistic>();
        fresh.Add<AnalyticManager>();
        fresh.Add<ReviewManager>();
        ConfigStatistic::SetPlayCount(c.playCount);
        ConfigStatistic::SetRequestRateSuccess(c.successesBefore);
        // One long frame carries the clock to the wanted time; in steps of 1/60 s, 240 s would
        // take 14400 frames. It has to run before RatePassive, which judges the time played.
        fresh->BeginFrame(c.gameSeconds);
        fresh->RunFrame(false);
        ReviewManager::RatePassive();
        fresh.Wait(2);
        EXPECT_EQ(fresh->reviews.CompletedLaunches(), c.runs ? 1 : 0);
        EXPECT_EQ(ConfigStatistic::RequestRateSuccess(), c.successesBefore + (c.runs ? 1 : 0));
    }
}

TEST_F(ReviewManagerTest, CompletedFlowCountsAndReportsOnce) {
    // Starts the flow directly, so the play and time conditions of RatePassive don't matter here.
    ReviewManager::Instance()->CallReviewAndroid();
    engine.Wait(2);
    EXPECT_EQ(ConfigStatistic::TotalRate(), 1);
    EXPECT_EQ(ConfigStatistic::RequestRateSuccess(), 1);
    // TotalRate counts both ways of rating, while TotalRateActive counts only those made through
    // RateActive, so it stays at 0.
    EXPECT_EQ(ConfigStatistic::TotalRateActive(), 0);
    EXPECT_EQ(Events(), std::vector<std::string>{"Event_Request_Success"});

    ReviewManager::RatePassive();  // a completed flow turns the passive prompt off for good
    engine.Wait(2);
    EXPECT_EQ(engine->reviews.CompletedLaunches(), 1);
}

// One failing step of the review flow: name becomes part of the test's name, and line is how the
// expected log line ends.
struct FlowFailure {
    const char* name;
    bool requestFails;
    bool launchFails;
    const char* line;
};

class ReviewFlowFailure : public ReviewManagerTest,
                          public ::testing::WithParamInterface<FlowFailure> {
  protected:
    // GetParam() can be used this early because GoogleTest sets the parameter before it constructs
    // the fixture.
    ReviewFlowFailure()
        : ReviewManagerTest(WithReview(GetParam().requestFails, GetParam().launchFails)) {}
};

TEST_P(ReviewFlowFailure, EndsQuietlyCountingNothing) {
    ReviewManager::Instance()->CallReviewAndroid();
    engine.Wait(2);
    EXPECT_EQ(ConfigStatistic::TotalRate(), 0);
    EXPECT_EQ(ConfigStatistic::RequestRateSuccess(), 0);
    EXPECT_TRUE(Events().empty());
    const auto lines = engine.log.TakeRecent();
    // Only the end of each line is compared, so anything the log puts before the message does not
    // matter.
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [&](const auto& line) { return line.ends_with(GetParam().line); }),
              lines.end());
}

// The last argument names the cases Request and Launch instead of 0 and 1. GoogleTest needs these
// names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Steps, ReviewFlowFailure,
                         ::testing::Values(FlowFailure{"Request", true, false,
                                                       "Review flow request failed: RequestFailed"},
                                           FlowFailure{"Launch", false, true,
                                                       "Review flow launch failed: LaunchFailed"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tessera
