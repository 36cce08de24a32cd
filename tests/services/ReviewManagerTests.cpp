#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameFixture.h"
#include "data/ConfigStatistic.h"
#include "services/AnalyticManager.h"
#include "services/ReviewManager.h"

using namespace tessera;

namespace {

// A store review service that answers on the frame after each call, as a real one would.
struct AnsweringReviewService : engine::ReviewService {
    explicit AnsweringReviewService(engine::TweenManager& t) : tweens(t) {}
    void RequestReviewFlow(
        std::function<void(std::unique_ptr<engine::ReviewFlowInfo>, const std::string&)> onDone)
        override {
        ++requests;
        tweens.DelayedCall(
            0,
            [onDone, this] {
                onDone(requestError.empty() ? std::make_unique<engine::ReviewFlowInfo>() : nullptr,
                       requestError);
            },
            true);
    }
    void LaunchReviewFlow(const engine::ReviewFlowInfo&,
                          std::function<void(const std::string&)> onDone) override {
        ++launches;
        tweens.DelayedCall(
            0, [onDone] { onDone(""); }, true);
    }
    engine::TweenManager& tweens;
    std::string requestError;
    int requests = 0, launches = 0;
};

struct ReviewManagerTest : ::testing::Test {
    ReviewManagerTest() {
        engine.Add<ConfigStatistic>();
        engine.Add<AnalyticManager>();
        auto service = std::make_unique<AnsweringReviewService>(engine->tweens);
        review = service.get();
        engine.Add<ReviewManager>().SetReviewService(std::move(service));
        engine.Step();
    }
    tessera::testing::HeadlessEngine engine;
    AnsweringReviewService* review = nullptr;
};

}  // namespace

TEST_F(ReviewManagerTest, PassiveFlowWaitsForTheSecondPlayOrFourMinutesAndRunsUntilOneSucceeds) {
    ConfigStatistic::SetPlayCount(1);
    engine.Wait(239 - engine->time.time());
    ReviewManager::RatePassive();
    EXPECT_EQ(review->requests, 0);

    engine.Wait(1.1);
    ReviewManager::RatePassive();
    engine.Step(5);
    EXPECT_EQ(review->launches, 1);
    EXPECT_EQ(ConfigStatistic::TotalRate(), 1);
    EXPECT_EQ(ConfigStatistic::RequestRateSuccess(), 1);
    auto events = engine->analytics.TakeRecent();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Event_Request_Success");

    ConfigStatistic::SetPlayCount(2);
    ReviewManager::RatePassive();
    engine.Step(5);
    EXPECT_EQ(review->requests, 1);
}

TEST_F(ReviewManagerTest, FailedRequestCountsAndSendsNothing) {
    review->requestError = "PlayStoreNotFound";
    ConfigStatistic::SetPlayCount(2);
    ReviewManager::RatePassive();
    engine.Step(5);
    EXPECT_EQ(review->requests, 1);
    EXPECT_EQ(review->launches, 0);
    EXPECT_EQ(ConfigStatistic::TotalRate(), 0);
    EXPECT_TRUE(engine->analytics.TakeRecent().empty());
}

TEST_F(ReviewManagerTest, RateButtonWithNoStoreToOpenCountsNothing) {
    ReviewManager::RateActive();
    EXPECT_FALSE(ReviewManager::isRate());
    EXPECT_EQ(ConfigStatistic::TotalRateActive(), 0);
    EXPECT_TRUE(engine->analytics.TakeRecent().empty());
}
