/*
 * Runs AdsManager against the engine's house ad network, whose fill, delay and failures each
 * fixture chooses. A test calls the manager's operations, advances game time in quarter-second
 * frames, then checks the ads view, the ConfigStatistic counters and the logged events. Time is
 * the main subject: the gap between interstitials, the retry delay and the length of a rewarded
 * video are all checked against exact sums of frames. Logged drains the log, so the order of
 * checks within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "data/ConfigStatistic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/AdsManager.h"
#include "services/GameConfigs.h"
#include "services/SoundManager.h"

namespace tessera {
namespace {

using engine::AdFormat;
using engine::AdState;

// A fill of 1 makes loads succeed and 0 makes them end in "No fill". The latency of 0.5 s is two
// of the fixture's frames.
engine::HouseAdOptions Network(double fill, double rewardedSeconds = 5, bool showFail = false) {
    engine::HouseAdOptions options;
    options.fill = fill;
    options.latency = 0.5;
    options.rewardedSeconds = rewardedSeconds;
    options.showFail = showFail;
    return options;
}

testing::HeadlessEngine::Settings WithNetwork(const engine::HouseAdOptions& network) {
    testing::HeadlessEngine::Settings settings;
    settings.ads = network;
    return settings;
}

// The managers the ads reach, on the engine's house ad network. Frames are 0.25 s so game time
// adds up exactly and the gate can be tested at its boundary.
class AdsManagerTest : public ::testing::Test {
  protected:
    explicit AdsManagerTest(engine::HouseAdOptions network = Network(1))
        : engine(WithNetwork(network)) {
        engine.Add<ConfigStatistic>();
        engine.Add<GameConfigs>();
        engine.Add<SoundManager>();
        ads = &engine.Add<AdsManager>();
    }

    void Frame(double seconds = 0.25) {
        engine->BeginFrame(seconds);
        engine->RunFrame(false);
    }
    // Adding 0.5 before the cast rounds to the nearest whole number of frames: Run(4.5) is 18
    // frames, while Run(0.1) would be none.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.25 + 0.5); ++i) Frame();
    }
    // Touches the named button on screen where a player would.
    bool Tap(const std::string& name) {
        const auto target = engine->ui.FindButton(name);
        // Lets a test assert that the button was there, instead of touching nothing and carrying
        // on.
        if (!target) return false;
        // Press and release go into separate frames, so a tap costs half a second of game time.
        // Tests that add up time must include it.
        engine->BeginFrame(0.25);
        engine->input.Pointer(0, engine::TouchPhase::Began, target->screenCentre);
        engine->RunFrame(false);
        engine->BeginFrame(0.25);
        engine->input.Pointer(0, engine::TouchPhase::Ended, target->screenCentre);
        engine->RunFrame(false);
        return true;
    }
    // Counts the matching lines and empties the log, so a second call for another text would miss
    // lines from the same period.
    int Logged(const std::string& text) {
        const auto lines = engine.log.TakeRecent();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const auto& line) { return line.ends_with(text); }));
    }
    engine::AdsView View() { return engine->ads.View(); }
    // Starts the manager and lets the first interstitial load, as the game does at start-up.
    void StartWithInterstitial() {
        // The manager starts in this frame, and the gap is counted from here. The two seconds run
        // below are already part of it, which is why the gate test waits 60 - 2.
        Frame();
        AdsManager::StaticRequestInterstitital(1);
        // Long enough for the 1 s delay of the request and the 0.5 s the load takes.
        Run(2);
        engine.log.TakeRecent();
    }

    testing::HeadlessEngine engine;
    AdsManager* ads = nullptr;
};

class EmptyNetwork : public AdsManagerTest {
  protected:
    EmptyNetwork() : AdsManagerTest(Network(0)) {}
};

TEST_F(AdsManagerTest, BannerIsShownOnceTheNetworkHasInitialisedAndLoadedIt) {
    Run(1);
    EXPECT_EQ(View().banner, AdState::Showing);
    const auto lines = engine.log.TakeRecent();
    EXPECT_NE(
        std::find_if(lines.begin(), lines.end(),
                     [](const auto& line) { return line.ends_with("Ads Initialize Completed!"); }),
        lines.end());
}

TEST_F(EmptyNetwork, FailedBannerIsLoggedAndNotRetried) {
    // Thirty seconds would leave room for several retries at the interstitial's ten-second pace,
    // so a count of one shows the banner has none.
    Run(30);
    const auto lines = engine.log.TakeRecent();
    // The lines are taken once and searched repeatedly, because Logged would drain them at its
    // first call.
    auto count = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.find(text) != std::string::npos;
        });
    };
    EXPECT_EQ(count("Ads Initialize Completed!"), 1);
    EXPECT_EQ(count("HandleFailedToReceiveAd event received with message: No fill"), 1);
    EXPECT_EQ(View().banner, AdState::Failed);
}

TEST_F(AdsManagerTest, BannerOperationsWithoutABannerLogAnError) {
    // No frame has run yet, so there is no banner for these operations to act on.
    for (auto operation :
         {&AdsManager::ShowBanner, &AdsManager::HideBanner, &AdsManager::DestroyBanner}) {
        operation();
        EXPECT_EQ(Logged("bannerView Null"), 1);
    }
}

TEST_F(AdsManagerTest, GateOpensOnlyAfterMoreThanAdsTimeOfGameTime) {
    StartWithInterstitial();
    Run(60 - 2);  // exactly 60 s of game time since the manager started
    AdsManager::ShowInterstital();
    Frame();
    EXPECT_FALSE(View().fullScreenShowing);
    // The gate is strict: with exactly 0 s left the ad is still refused, and the frame just run
    // brings the next attempt to 60.25 s.
    EXPECT_EQ(Logged("interstitialAd Time left: 0"), 1);

    AdsManager::ShowInterstital();  // 60.25 s
    Frame();
    EXPECT_TRUE(View().fullScreenShowing);
    EXPECT_EQ(View().fullScreenFormat, AdFormat::Interstitial);
    EXPECT_EQ(ConfigStatistic::AdsInstitialCount(), 1);
}

TEST_F(AdsManagerTest, PausedTimeDoesNotCountTowardsTheGap) {
    StartWithInterstitial();
    // At scale 0 the 100 s of frames add no game time, so only the 2 s of the start count and 60 -
    // 2 = 58 remain.
    engine->time.SetTimeScale(0);
    Run(100);
    AdsManager::ShowInterstital();
    Frame();
    EXPECT_FALSE(View().fullScreenShowing);
    EXPECT_EQ(Logged("interstitialAd Time left: 58"), 1);
}

TEST_F(AdsManagerTest, ClosingAnInterstitialRequestsTheNextAndTheGapCountsFromItsOpening) {
    StartWithInterstitial();
    Run(70);
    AdsManager::ShowInterstital();
    Run(3);  // opened a frame after the show, at 72.5 s
    EXPECT_TRUE(AdsManager::IsFullScreenAdShowing());
    ASSERT_TRUE(Tap("adCloseBtn"));
    EXPECT_FALSE(AdsManager::IsFullScreenAdShowing());
    // The closing event is looked for one frame after the tap that closed the ad.
    Frame();
    EXPECT_EQ(Logged("HandleAdClosed event received"), 1);
    Run(1);
    EXPECT_EQ(View().interstitial, AdState::Loaded);

    // The wait since the opening adds up as 2.75 s left of the first run, 0.5 s for the tap, then
    // 0.25, 1 and 50 s, which makes 54.5 s.
    Run(50);
    AdsManager::ShowInterstital();
    Frame();
    EXPECT_FALSE(View().fullScreenShowing);
    EXPECT_EQ(Logged("interstitialAd Time left: 5.5"), 1);  // 54.5 s after the opening
}

TEST_F(EmptyNetwork, FailedInterstitialIsRetriedEveryTenSecondsOfGameTime) {
    Frame();
    AdsManager::StaticRequestInterstitital(1);
    // Each round is a ten-second wait plus the 0.5 s load, so a failure at 1.5 s is followed by
    // one at 12 s.
    Run(25);  // loads end failed at 1.5 s, 12 s and 22.5 s
    EXPECT_EQ(Logged("HandleFailedToReceiveAd event received with message: No fill"),
              4);  // + banner
    // The retry delay follows game time as well, so a paused game sends no requests however long
    // it lasts.
    engine->time.SetTimeScale(0);
    Run(60);
    EXPECT_EQ(Logged("HandleFailedToReceiveAd event received with message: No fill"), 0);

    engine->time.SetTimeScale(1);
    // The last failure was at 22.5 s, so the next request falls at 32.5 s, inside the stretch from
    // 25 to 35 s. Just one fits.
    Run(10);
    EXPECT_EQ(Logged("Request Interstital"), 1);
    AdsManager::ShowInterstital();  // none loaded: skipped quietly
    Frame();
    EXPECT_FALSE(View().fullScreenShowing);
}

// Loads succeed but showing fails. The 5 only repeats the default to reach the last argument.
class FailingShows : public AdsManagerTest {
  protected:
    FailingShows() : AdsManagerTest(Network(1, 5, true)) {}
};

TEST_F(FailingShows, InterstitialThatFailsToShowIsReplacedAtOnce) {
    StartWithInterstitial();
    Run(60);
    AdsManager::ShowInterstital();
    Run(0.5);
    EXPECT_EQ(Logged("HandleAdFailedToShow event received with message: Show failed"), 1);
    // The counter follows ads that really opened, so a failed show leaves it at zero.
    EXPECT_EQ(ConfigStatistic::AdsInstitialCount(), 0);
    // The replacement needs only its load time here, not the ten seconds that follow a failed
    // load.
    Run(0.5);
    EXPECT_EQ(View().interstitial, AdState::Loaded);
}

struct VideoOutcome {
    int completed = 0;
    int failed = 0;
};

class RewardedVideo : public AdsManagerTest {
  protected:
    // Runs one frame so the manager has started, then drops any clips played so far, leaving only
    // those of the test itself.
    explicit RewardedVideo(engine::HouseAdOptions network = Network(1)) : AdsManagerTest(network) {
        Frame();
        engine.audio().TakeStartedClips();
    }
    // Both actions hold `outcome` by reference, so it must outlive the last frame in which the ad
    // could still call them.
    void Offer(VideoOutcome& outcome) {
        AdsManager::ShowVideo([&outcome] { ++outcome.completed; },
                              [&outcome] { ++outcome.failed; });
    }
};

TEST_F(RewardedVideo, PaysOnlyAtTheEndOfTheVideoThenWaitsForClose) {
    VideoOutcome outcome;
    Offer(outcome);
    EXPECT_FALSE(AdsManager::IsFullScreenAdShowing());  // still loading
    Run(4.5);  // loaded in 0.5 s, then watched for 4 of its 5 s
    EXPECT_TRUE(AdsManager::IsFullScreenAdShowing());
    EXPECT_EQ(outcome.completed, 0);
    EXPECT_EQ(ConfigStatistic::AdsVideoRewardCount(), 0);

    // Loading and watching take 0.5 + 5 = 5.5 s, and this brings the total to 6 s.
    Run(1.5);
    EXPECT_EQ(outcome.completed, 1);
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_EQ(ConfigStatistic::AdsVideoRewardCount(), 1);
    EXPECT_EQ(Logged("HandleRewardedAdRewarded event received for 1 Reward"), 1);
    const auto clips = engine.audio().TakeStartedClips();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "gift"), clips.end());
    EXPECT_TRUE(AdsManager::IsFullScreenAdShowing());  // paid, the card still up

    ASSERT_TRUE(Tap("adCloseBtn"));
    EXPECT_FALSE(View().fullScreenShowing);
    EXPECT_FALSE(AdsManager::IsFullScreenAdShowing());
    // Closing after the reward must not pay a second time.
    EXPECT_EQ(outcome.completed, 1);
}

TEST_F(RewardedVideo, ClosingEarlyPaysNothing) {
    VideoOutcome outcome;
    Offer(outcome);
    Run(3);
    ASSERT_TRUE(Tap("adCloseBtn"));
    // Runs past the point where the video would have ended, to show that no late reward arrives.
    // Closing early isn't a failure either, so neither action runs.
    Run(10);
    EXPECT_EQ(outcome.completed, 0);
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_EQ(ConfigStatistic::AdsVideoRewardCount(), 0);
    EXPECT_EQ(Logged("HandleRewardedAdClosed event received"), 1);
}

TEST_F(RewardedVideo, SecondOfferBeforeTheLoadReplacesTheActions) {
    VideoOutcome first, second;
    Offer(first);
    // One frame is half the load time, so the first offer is still waiting when the second
    // arrives.
    Frame();
    Offer(second);
    Run(10);
    EXPECT_EQ(first.completed + first.failed, 0);
    EXPECT_EQ(second.completed, 1);
}

// `name` becomes part of the test's name and `line` is the end of the log line expected once.
struct FailureCase {
    const char* name;
    engine::HouseAdOptions network;
    const char* line;
};

class RewardedVideoFailure : public RewardedVideo,
                             public ::testing::WithParamInterface<FailureCase> {
  protected:
    // GetParam is static and GoogleTest sets the parameter before it builds the fixture, so it can
    // be used this early.
    RewardedVideoFailure() : RewardedVideo(GetParam().network) {}
};

TEST_P(RewardedVideoFailure, RunsTheFailureActionOnly) {
    VideoOutcome outcome;
    Offer(outcome);
    // Longer than a load and a full video together, so a wrongly paid reward would have shown up
    // by now.
    Run(8);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.completed, 0);
    EXPECT_EQ(ConfigStatistic::AdsVideoRewardCount(), 0);
    EXPECT_EQ(Logged(GetParam().line), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedVideoFailure,
    ::testing::Values(
        FailureCase{"NoFill", Network(0),
                    "HandleRewardedAdFailedToLoad event received with message: No fill"},
        FailureCase{"ShowFails", Network(1, 5, true),
                    "HandleRewardedAdFailedToShow event received with message: Show failed"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdsManagerTest, TestModePicksTheHouseTestIdsForTheNextRequestOfEachFormat) {
    // Production ids the network does not know make every production load fail, so a load
    // that succeeds shows the test id was used.
    Run(1);
    ASSERT_EQ(View().banner, AdState::Showing);
    ads->androidBannerAUID = ads->androidInterstitialAUID = ads->androidRewardAUID = "unknown";

    // Changing the mode requests nothing by itself; it only decides which id later requests use.
    ads->TestMode = true;
    EXPECT_EQ(View().banner, AdState::Showing);  // the loaded banner keeps its id
    ads->RequestInterstitial();
    VideoOutcome outcome;
    AdsManager::ShowVideo([&outcome] { ++outcome.completed; }, [&outcome] { ++outcome.failed; });
    Run(1);
    EXPECT_EQ(View().interstitial, AdState::Loaded);
    EXPECT_EQ(View().rewarded, AdState::Showing);
    EXPECT_EQ(ads->BannerAdID(), engine->adSettings.testBannerAUID);

    // Back in normal mode, a new banner request uses the unknown id and fails.
    ads->TestMode = false;
    AdsManager::RequestBanner();
    Run(1);
    EXPECT_EQ(View().banner, AdState::Failed);
    // The log hasn't been drained before this, so a count of one also shows that neither test-mode
    // request was rejected.
    EXPECT_EQ(Logged("Invalid ad unit id"), 1);
}

TEST_F(AdsManagerTest, TestModeSwitchSetsTheModeAndItsLabel) {
    auto& node = engine->scene.CreateNode("debug");
    auto& toggle = node.AddComponent<engine::Toggle>();
    auto& label = node.AddComponent<engine::Text>();
    ads->BindTestModeSwitch(&toggle, &label);
    EXPECT_FALSE(toggle.IsOn());

    // Setting the toggle from code must reach the manager and the label just as a tap would.
    toggle.SetIsOn(true);
    EXPECT_TRUE(ads->TestMode);
    EXPECT_EQ(label.text, "Test Mode: On");
    toggle.SetIsOn(false);
    EXPECT_FALSE(ads->TestMode);
    EXPECT_EQ(label.text, "Test Mode: OFF");
}

TEST_F(AdsManagerTest, PolicyOpensThePrivacyPageFromTheSettings) {
    AdsManager::OpenPolicy();
    EXPECT_EQ(engine.urls().LastUrl(), engine->adSettings.privacyPolicyUrl);
}

}  // namespace
}  // namespace tessera
