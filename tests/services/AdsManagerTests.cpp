#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "data/ConfigStatistic.h"
#include "services/AdsManager.h"
#include "services/GameConfigs.h"
#include "ui/UIManager.h"
#include "ui/UIWaiting.h"

using namespace tessera;

namespace {

// A network the test plays by hand: it records what was asked and the test raises the events.
struct ScriptedNetwork {
    struct Interstitial : engine::InterstitialAd {
        explicit Interstitial(ScriptedNetwork& n) : network(n) {}
        void Load(engine::AdEvents e) override { events = std::move(e); }
        bool IsLoaded() const override { return loaded; }
        void Show() override { ++network.interstitialShows; }
        ScriptedNetwork& network;
        engine::AdEvents events;
        bool loaded = false;
    };
    struct Rewarded : engine::RewardedAd {
        void Load(engine::RewardedAdEvents e) override { events = std::move(e); }
        bool IsLoaded() const override { return loaded; }
        void Show() override { shown = true; }
        engine::RewardedAdEvents events;
        bool loaded = false, shown = false;
    };
    struct Provider : engine::AdProvider {
        explicit Provider(ScriptedNetwork& n) : network(n) {}
        void Initialize(std::function<void()>) override {}
        std::unique_ptr<engine::BannerAd> CreateBanner(const std::string&) override { return {}; }
        std::unique_ptr<engine::InterstitialAd> CreateInterstitial(const std::string& id) override {
            network.interstitialIds.push_back(id);
            auto ad = std::make_unique<Interstitial>(network);
            network.interstitial = ad.get();
            return ad;
        }
        std::unique_ptr<engine::RewardedAd> CreateRewarded(const std::string&) override {
            auto ad = std::make_unique<Rewarded>();
            network.rewarded = ad.get();
            return ad;
        }
        ScriptedNetwork& network;
    };

    Interstitial* interstitial = nullptr;
    Rewarded* rewarded = nullptr;
    std::vector<std::string> interstitialIds;
    int interstitialShows = 0;
};

struct AdsManagerTest : ::testing::Test {
    // With `scripted` the manager gets that provider; without, it has none.
    void Start(ScriptedNetwork* scripted) {
        engine.Add<ConfigStatistic>();
        engine.Add<GameConfigs>();
        auto& ads = engine.Add<AdsManager>();
        ads.androidInterstitialAUID = "inter-prod";
        if (scripted) ads.SetProvider(std::make_unique<ScriptedNetwork::Provider>(*scripted));
        Frame(0.25);
        engine.log.TakeRecent();
    }
    // One frame of exactly `seconds` real time, so game time adds up without rounding.
    void Frame(double seconds) {
        engine->BeginFrame(seconds);
        engine->RunFrame(false);
    }
    void Frames(int count, double seconds = 0.25) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
    bool Logged(const std::string& line) {
        for (auto& l : engine.log.TakeRecent())
            if (l.find(line) != std::string::npos) return true;
        return false;
    }
    tessera::testing::HeadlessEngine engine;
    ScriptedNetwork network;
};

}  // namespace

TEST_F(AdsManagerTest, GateOpensOnlyAfterMoreThanAdsTimeOfGameTime) {
    Start(&network);
    AdsManager::Instance()->RequestInterstitial();
    network.interstitial->loaded = true;

    Frames(240);  // exactly 60 s of game time since the manager started
    AdsManager::ShowInterstital();
    EXPECT_EQ(network.interstitialShows, 0);
    EXPECT_TRUE(Logged("interstitialAd Time left: 0"));

    Frame(0.25);
    AdsManager::ShowInterstital();
    EXPECT_EQ(network.interstitialShows, 1);
}

TEST_F(AdsManagerTest, PausedTimeDoesNotCountTowardsTheGap) {
    Start(&network);
    AdsManager::Instance()->RequestInterstitial();
    network.interstitial->loaded = true;
    Frames(40);  // 10 s
    engine->time.SetTimeScale(0);
    Frames(400);  // 100 s paused
    AdsManager::ShowInterstital();
    EXPECT_EQ(network.interstitialShows, 0);
    EXPECT_TRUE(Logged("interstitialAd Time left: 50"));
}

TEST_F(AdsManagerTest, OpenedInterstitialCountsAndRestartsTheGapAndClosingRequestsAnother) {
    Start(&network);
    AdsManager::Instance()->RequestInterstitial();
    Frames(400);  // 100 s
    network.interstitial->events.onOpening();
    EXPECT_EQ(ConfigStatistic::AdsInstitialCount(), 1);

    auto* opened = network.interstitial;
    opened->events.onClosed();
    EXPECT_NE(network.interstitial, opened);
    EXPECT_EQ(network.interstitialIds.size(), 2u);
    network.interstitial->loaded = true;

    Frames(200);  // 50 s after the opening
    AdsManager::ShowInterstital();
    EXPECT_EQ(network.interstitialShows, 0);
    EXPECT_TRUE(Logged("interstitialAd Time left: 10"));
}

TEST_F(AdsManagerTest, TestModeChangesTheNextRequestOnly) {
    Start(&network);
    AdsManager::Instance()->RequestInterstitial();
    AdsManager::Instance()->TestMode = true;
    AdsManager::Instance()->RequestInterstitial();
    EXPECT_EQ(network.interstitialIds,
              (std::vector<std::string>{"inter-prod", AdsManager::kTestInterstitialAUID}));
}

TEST_F(AdsManagerTest, WithoutANetworkInterstitialRequestsFailAndRetryEveryTenSeconds) {
    Start(nullptr);
    AdsManager::StaticRequestInterstitital(1);
    EXPECT_TRUE(Logged("Request Interstital"));
    Frames(3);
    EXPECT_FALSE(Logged("HandleFailedToReceiveAd"));
    Frames(2);
    auto lines = engine.log.TakeRecent();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("HandleFailedToReceiveAd event received with message: no ad provider"),
              std::string::npos);
    EXPECT_NE(lines[1].find("Request Interstital"), std::string::npos);

    Frames(39);
    EXPECT_FALSE(Logged("HandleFailedToReceiveAd"));
    Frames(2);
    EXPECT_TRUE(Logged("HandleFailedToReceiveAd event received with message: no ad provider"));
}

TEST_F(AdsManagerTest, WithoutANetworkAVideoFailsOnTheNextFrameAndNeverPays) {
    Start(nullptr);
    int completed = 0, failed = 0;
    AdsManager::ShowVideo([&] { ++completed; }, [&] { ++failed; });
    EXPECT_EQ(failed, 0);
    Frame(0.25);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(ConfigStatistic::AdsVideoRewardCount(), 0);
    EXPECT_TRUE(Logged("HandleRewardedAdFailedToLoad event received with message: no ad provider"));
}

TEST_F(AdsManagerTest, WaitingOverlayCoversTheVideoLoadAndGoesAfterTheFailure) {
    engine.Add<UIManager>();
    Start(nullptr);
    const auto* wait = UIManager::Instance()->uiWait;
    ASSERT_NE(wait, nullptr);
    auto shown = [&] { return wait->GetNode().ActiveInHierarchy(); };
    int failed = 0;
    AdsManager::ShowVideo({}, [&] { ++failed; });
    EXPECT_TRUE(shown());
    Frames(4);  // one second: every transition of the overlay has ended
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(shown());
}

TEST_F(AdsManagerTest, VideoOutcomeRunsTheLatestPairOnce) {
    Start(&network);
    std::vector<std::string> ran;
    AdsManager::ShowVideo([&] { ran.push_back("first ok"); },
                          [&] { ran.push_back("first failed"); });
    AdsManager::ShowVideo([&] { ran.push_back("second ok"); },
                          [&] { ran.push_back("second failed"); });
    network.rewarded->loaded = true;
    network.rewarded->events.onLoaded();
    EXPECT_TRUE(network.rewarded->shown);
    network.rewarded->events.onUserEarnedReward("coins", 1);
    EXPECT_EQ(ran, (std::vector<std::string>{"second ok"}));
    EXPECT_EQ(ConfigStatistic::AdsVideoRewardCount(), 1);
    EXPECT_TRUE(Logged("HandleRewardedAdRewarded event received for 1 coins"));
}

TEST_F(AdsManagerTest, VideoClosedEarlyRunsNothingAndCountsNothing) {
    Start(&network);
    int ran = 0;
    AdsManager::ShowVideo([&] { ++ran; }, [&] { ++ran; });
    network.rewarded->loaded = true;
    network.rewarded->events.onLoaded();
    network.rewarded->events.onOpening();
    network.rewarded->events.onClosed();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(ConfigStatistic::AdsVideoRewardCount(), 0);
}

TEST_F(AdsManagerTest, BannerOperationsWithoutABannerLogAnError) {
    Start(nullptr);
    AdsManager::ShowBanner();
    AdsManager::HideBanner();
    AdsManager::DestroyBanner();
    auto lines = engine.log.TakeRecent();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](auto& l) { return l.find("bannerView Null") != std::string::npos; }),
              3);
}
