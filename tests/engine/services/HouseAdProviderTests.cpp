/*
 * Exercises the house ad provider through the handles it gives out, on the fixture's hand-driven
 * frames. A handle is asked to load or show, frames are run until the latency or countdown has
 * passed, and the recorder then tells which events came and in what order. Events arrive on a
 * later frame than the request, so the tests run a frame before they look. On-screen results are
 * checked separately, by looking up the card's and banner's buttons by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::test::AdsFixture;

namespace {

// Everything a full-screen handle reported, in order.
struct Recorder {
    std::vector<std::string> events;
    // Held as long as the recorder. The handlers capture its address, so a recorder must not be
    // copied or moved once it watches an ad.
    std::vector<Subscription> subscriptions;

    template <class Ad>
    void Watch(Ad& ad) {
        subscriptions.push_back(ad.OnAdLoaded.Subscribe([this] { events.push_back("loaded"); }));
        subscriptions.push_back(ad.OnAdFailedToLoad.Subscribe(
            [this](const std::string& m) { events.push_back("failed to load: " + m); }));
        subscriptions.push_back(ad.OnAdOpening.Subscribe([this] { events.push_back("opening"); }));
        subscriptions.push_back(ad.OnAdClosed.Subscribe([this] { events.push_back("closed"); }));
        // Decided at compile time, so the failed-to-show subscription is not instantiated for a
        // banner.
        if constexpr (!std::is_same_v<Ad, BannerAd>) {
            subscriptions.push_back(ad.OnAdFailedToShow.Subscribe(
                [this](const std::string& m) { events.push_back("failed to show: " + m); }));
        }
        // A rewarded ad is watched for its reward, the other formats for leaving the application,
        // so a visit from a rewarded card would not show up in the events.
        if constexpr (std::is_same_v<Ad, RewardedAd>) {
            subscriptions.push_back(ad.OnUserEarnedReward.Subscribe([this](const AdReward& r) {
                events.push_back("reward " + r.type + " " + std::to_string(r.amount));
            }));
        } else {
            subscriptions.push_back(ad.OnAdLeavingApplication.Subscribe(
                [this] { events.push_back("leaving application"); }));
        }
    }
    // Hands the events over and leaves the list empty, so each check covers just what came since
    // the previous one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;
// std::to_string(1.0) gives "1.000000", so the whole text is "reward Reward 1.000000", built the
// way the recorder builds it.
const std::string kReward = "reward Reward " + std::to_string(1.0);

// Looks under each root of the scene and gives an empty string when none has the countdown node.
std::string CountdownText(Scene& scene) {
    for (Node* root : scene.Roots())
        if (Node* n = root->Find("adCountdown")) return n->GetComponent<Text>()->text;
    return "";
}

class HouseAds : public AdsFixture {};

TEST_F(HouseAds, AuthoredCardAndBannerBuildWithoutComplaints) {
    HouseAdProvider& ads = Provider(Opts(1, 0.1));
    auto banner =
        ads.CreateBanner("house-banner-test", ads.AnchoredAdaptiveBannerSize(), AdPosition::Bottom);
    auto ad = ads.CreateRewarded("house-rewarded-test");
    banner->Load();
    banner->Show();
    ad->Load();
    // Longer than the 0.1 s latency, so both ads have loaded before the card is shown.
    Run(0.2);
    ad->Show();
    Frame();
    ASSERT_TRUE(OnScreen("adCloseBtn"));
    EXPECT_TRUE(OnScreen("adLearnMoreBtn"));
    for (const std::string& line : log.TakeRecent()) {
        EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    }
}

TEST_F(HouseAds, LoadCompletesAfterTheLatencyOfRealTimeEvenWhilePaused) {
    HouseAdProvider& ads = Provider(Opts());
    // Stops scaled time only. Run() counts unscaled time, so its loop still ends.
    time.SetTimeScale(0);
    auto ad = ads.CreateInterstitial("house-interstitial-test");
    Recorder seen;
    seen.Watch(*ad);
    ad->Load();
    EXPECT_EQ(ad->State(), AdState::Loading);
    // The latency is the default 0.5 s: 0.45 s is just short of it, and the further 0.1 s passes
    // it.
    Run(0.45);
    EXPECT_TRUE(seen.Take().empty());
    EXPECT_FALSE(ad->IsLoaded());
    Run(0.1);
    EXPECT_EQ(seen.Take(), Events{"loaded"});
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(ads.View().interstitial, AdState::Loaded);
}

TEST_F(HouseAds, LoadOutcomeFollowsFillAndUnitId) {
    struct Case {
        double fill;
        std::string unit;
        std::string event;
    };
    const std::vector<Case> cases = {
        {1, "house-rewarded-test", "loaded"},
        {0, "house-rewarded-test", "failed to load: No fill"},
        {1, "house-interstitial-test", "failed to load: Invalid ad unit id"},  // wrong format
        {1, "house-rewarded-", "failed to load: Invalid ad unit id"},
        {1, "", "failed to load: Invalid ad unit id"},
    };
    for (const Case& c : cases) {
        // Each case gets a new provider in place of the last one. The handle and recorder are
        // local to the pass, so they are gone before the next replacement.
        HouseAdProvider& ads = Provider(Opts(c.fill, 0.1));
        auto ad = ads.CreateRewarded(c.unit);
        Recorder seen;
        seen.Watch(*ad);
        // The same handle loads three times, so a finished load, good or failed, must not block
        // the next or change its outcome.
        for (int i = 0; i < 3; ++i) {
            ad->Load();
            Run(0.2);
            EXPECT_EQ(seen.Take(), Events{c.event}) << c.fill << " " << c.unit;
        }
    }
}

TEST_F(HouseAds, HalfFillRepeatsForASeedAndDiffersBetweenSeeds) {
    auto outcomes = [this](uint64_t seed) {
        // A new provider with the seed starts the sequence afresh, which is what lets the second
        // run with seed 7 match the first.
        HouseAdProvider& ads = Provider(Opts(0.5, 0, 5, false, seed));
        std::string loaded;
        auto ad = ads.CreateInterstitial("house-interstitial-test");
        Subscription ok = ad->OnAdLoaded.Subscribe([&] { loaded += '1'; });
        Subscription no =
            ad->OnAdFailedToLoad.Subscribe([&](const std::string&) { loaded += '0'; });
        for (int i = 0; i < 60; ++i) {
            ad->Load();
            // Two frames a load: with no latency the result still needs a frame after the request.
            Run(2.0 / 60);
        }
        return loaded;
    };
    const std::string first = outcomes(7);
    ASSERT_EQ(first.size(), 60u);
    EXPECT_EQ(outcomes(7), first);
    EXPECT_NE(outcomes(8), first);
    // Half of 60 is 30, and the bounds allow 16 to 44. The seed is fixed, so the count does not
    // vary from run to run.
    const auto fills = std::count(first.begin(), first.end(), '1');
    EXPECT_GT(fills, 15);
    EXPECT_LT(fills, 45);
}

TEST_F(HouseAds, ShowFailReportsOnALaterFrameAndPutsNothingOnScreen) {
    HouseAdProvider& ads = Provider(Opts(1, 0.1, 5, true));
    auto ad = ads.CreateRewarded("house-rewarded-test");
    Recorder seen;
    seen.Watch(*ad);
    ad->Load();
    Run(0.2);
    seen.Take();
    ad->Show();
    // Even a refusal is not reported from inside Show(); it waits for the next frame.
    EXPECT_TRUE(seen.Take().empty());
    Frame();
    EXPECT_EQ(seen.Take(), Events{"failed to show: Show failed"});
    EXPECT_FALSE(OnScreen("adCloseBtn"));
    // The failed show uses the ad up, so it has to be loaded again.
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_FALSE(ads.View().fullScreenShowing);
}

TEST_F(HouseAds, ShowRefusesAnAdThatIsNotLoadedOrWhileAnotherIsUp) {
    HouseAdProvider& ads = Provider(Opts(1, 0.1));
    auto interstitial = ads.CreateInterstitial("house-interstitial-test");
    auto rewarded = ads.CreateRewarded("house-rewarded-test");
    Recorder seen;
    seen.Watch(*rewarded);
    rewarded->Show();
    Frame();
    EXPECT_EQ(seen.Take(), Events{"failed to show: Ad not ready"});

    interstitial->Load();
    rewarded->Load();
    Run(0.2);
    seen.Take();
    // No frame runs between the two calls, so the interstitial must claim the screen within Show()
    // itself for the second to be refused.
    interstitial->Show();
    rewarded->Show();
    Frame();
    EXPECT_EQ(seen.Take(), Events{"failed to show: Another ad is showing"});
    EXPECT_EQ(ads.View().fullScreenFormat, AdFormat::Interstitial);
}

TEST_F(HouseAds, RewardedVideoPaysOnceAtTheEndOfItsCountdownThenWaitsForClose) {
    HouseAdProvider& ads = Provider(Opts(1, 0.1));
    auto ad = ads.CreateRewarded("house-rewarded-test");
    Recorder seen;
    seen.Watch(*ad);
    ad->Load();
    Run(0.2);
    seen.Take();
    time.SetTimeScale(0);  // the game pauses behind the ad; the video still plays
    ad->Show();
    EXPECT_TRUE(OnScreen("adCloseBtn"));
    EXPECT_EQ(CountdownText(scene), "Reward in 5 s");
    Frame();
    EXPECT_EQ(seen.Take(), Events{"opening"});
    // With the frame above, about 3.5 of the 5 seconds have played. Some 1.5 s are left, which the
    // label rounds up to 2.
    Run(3.5);
    EXPECT_EQ(CountdownText(scene), "Reward in 2 s");
    EXPECT_NEAR(ads.View().secondsLeft, 1.5, 0.05);
    // Brings the video to about 4.9 s, still short of the reward; the next 0.2 s take it past 5.
    Run(1.4);
    EXPECT_TRUE(seen.Take().empty());
    Run(0.2);
    EXPECT_EQ(seen.Take(), Events{kReward});
    EXPECT_EQ(CountdownText(scene), "Reward earned!");
    EXPECT_TRUE(ads.View().rewardEarned);
    // Time after the reward must neither pay again nor close the card by itself.
    Run(3);
    EXPECT_TRUE(seen.Take().empty());
    EXPECT_EQ(ad->State(), AdState::Showing);
    ASSERT_TRUE(Tap("adCloseBtn"));
    // The tap's release falls in its second frame, so the closed event needs one more.
    Frame();
    EXPECT_EQ(seen.Take(), Events{"closed"});
    EXPECT_FALSE(OnScreen("adCloseBtn"));
    EXPECT_EQ(ad->State(), AdState::Closed);
    EXPECT_FALSE(ads.View().fullScreenShowing);
}

TEST_F(HouseAds, ClosingARewardedVideoEarlyPaysNothing) {
    HouseAdProvider& ads = Provider(Opts(1, 0.1));
    auto ad = ads.CreateRewarded("house-rewarded-test");
    Recorder seen;
    seen.Watch(*ad);
    ad->Load();
    Run(0.2);
    ad->Show();
    // Half a second short of the reward, and the tap's two frames do not reach it either.
    Run(4.5);
    ASSERT_TRUE(Tap("adCloseBtn"));
    // Runs far past the moment the reward was due, to show that the countdown ended with the card.
    Run(10);
    EXPECT_EQ(seen.Take(), (Events{"loaded", "opening", "closed"}));
}

TEST_F(HouseAds, InterstitialClosesAtOnceAndLearnMoreLeavesForTheHousePage) {
    HouseAdProvider& ads = Provider(Opts(1, 0.1));
    // The type is spelled out because the close handler below assigns a new handle to it. That
    // destroys the old handle while its own event is being delivered, which the provider has to
    // withstand.
    std::unique_ptr<InterstitialAd> ad = ads.CreateInterstitial("house-interstitial-test");
    Recorder seen;
    seen.Watch(*ad);
    // As the game does: a closed interstitial is replaced by a fresh one inside the handler.
    Subscription replace =
        ad->OnAdClosed.Subscribe([&] { ad = ads.CreateInterstitial("house-interstitial-test"); });
    ad->Load();
    Run(0.2);
    ad->Show();
    Frame();
    ASSERT_TRUE(Tap("adLearnMoreBtn"));
    EXPECT_EQ(urls.LastUrl(), "https://tessera.example/more-games");
    ASSERT_TRUE(Tap("adCloseBtn"));
    Frame();
    EXPECT_EQ(seen.Take(), (Events{"loaded", "opening", "leaving application", "closed"}));
    // This is the replacement, which was never loaded; the old handle would read Closed.
    EXPECT_EQ(ad->State(), AdState::None);
    EXPECT_EQ(ads.View().interstitial, AdState::None);
    EXPECT_FALSE(OnScreen("adCloseBtn"));
}

TEST_F(HouseAds, EventsNeverArriveInTheFrameThatAskedForThem) {
    // Zero latency is the hardest case for this rule, as the result is due at once.
    HouseAdProvider& ads = Provider(Opts(1, 0));
    auto ad = ads.CreateInterstitial("house-interstitial-test");
    std::vector<long> deliveredIn;
    Subscription loaded =
        ad->OnAdLoaded.Subscribe([&] { deliveredIn.push_back(time.frameCount()); });
    Subscription opened =
        ad->OnAdOpening.Subscribe([&] { deliveredIn.push_back(time.frameCount()); });
    // -1 stands for not yet, as the callback must not have run by the end of the asking frame.
    long initialisedIn = -1;
    long askedIn = -1;
    // Asked by a component in its step, before the same frame's tween step.
    Frame(std::nullopt, {}, [&] {
        askedIn = time.frameCount();
        ads.Initialize([&](const AdInitStatus& status) {
            if (status.ready) initialisedIn = time.frameCount();
        });
        ad->Load();
    });
    EXPECT_EQ(initialisedIn, -1);
    EXPECT_TRUE(deliveredIn.empty());
    Frame();
    EXPECT_EQ(initialisedIn, askedIn + 1);
    EXPECT_EQ(deliveredIn, (std::vector<long>{askedIn + 1}));
    Frame(std::nullopt, {}, [&] { ad->Show(); });
    EXPECT_EQ(deliveredIn.size(), 1u);
    Frame();
    // If the load was asked in frame N, it is reported in N+1. Show() is called in N+2, so opening
    // comes in N+3.
    EXPECT_EQ(deliveredIn, (std::vector<long>{askedIn + 1, askedIn + 3}));
}

TEST_F(HouseAds, DestroyingAHandleDropsItsEventsAndTakesItsCardDown) {
    HouseAdProvider& ads = Provider(Opts(1, 0.1));
    auto loading = ads.CreateInterstitial("house-interstitial-test");
    Recorder seen;
    seen.Watch(*loading);
    loading->Load();
    // Destroyed before the latency is over, so its load must never report.
    loading.reset();
    auto showing = ads.CreateRewarded("house-rewarded-test");
    seen.Watch(*showing);
    showing->Load();
    Run(0.2);
    showing->Show();
    // Destroyed in the same frame as Show(), before the opening event could be delivered.
    showing.reset();
    Run(6);
    // The one event is the rewarded ad's load. The 6 s above outlast its 5 s countdown, so a
    // reward still pending would have appeared.
    EXPECT_EQ(seen.Take(), Events{"loaded"});
    EXPECT_FALSE(OnScreen("adCloseBtn"));
    EXPECT_FALSE(ads.View().fullScreenShowing);
    EXPECT_EQ(ads.View().rewarded, AdState::None);
}

TEST_F(HouseAds, BannerIsOnScreenWhileLoadedAndShownAtTheBottomEdge) {
    HouseAdProvider& ads = Provider(Opts(1, 0.1));
    const AdSize size = ads.AnchoredAdaptiveBannerSize();
    EXPECT_EQ(size.height, 150);
    auto banner = ads.CreateBanner("house-banner-test", size, AdPosition::Bottom);
    Recorder seen;
    seen.Watch(*banner);
    EXPECT_EQ(ads.View().banner, AdState::None);
    banner->Show();  // asked before it loads: appears when it does
    banner->Load();
    // Show() before the load is remembered but does not change the state, which follows the load
    // until the banner can appear.
    EXPECT_EQ(banner->State(), AdState::Loading);
    EXPECT_FALSE(OnScreen("adBanner"));
    Run(0.2);
    EXPECT_EQ(seen.Take(), Events{"loaded"});
    EXPECT_EQ(banner->State(), AdState::Showing);
    ASSERT_TRUE(OnScreen("adBanner"));
    const Rect strip =
        ui.FindButton("adBanner")->button->GetNode().GetComponent<RectTransform>()->ScreenRect();
    // With y down on a 1080x1920 screen, the strip starts at 1770 and ends at the bottom edge.
    EXPECT_NEAR(strip.y, 1920 - 150, 0.5);
    EXPECT_NEAR(strip.h, 150, 0.5);
    EXPECT_NEAR(strip.w, 1080, 0.5);

    banner->Hide();
    EXPECT_EQ(banner->State(), AdState::Hidden);
    EXPECT_FALSE(OnScreen("adBanner"));
    // Hiding keeps the loaded banner, so it returns at once without another load.
    banner->Show();
    EXPECT_TRUE(OnScreen("adBanner"));
    banner->Destroy();
    EXPECT_EQ(ads.View().banner, AdState::Destroyed);
    EXPECT_FALSE(OnScreen("adBanner"));
    // Destroy() is final: a later Show() has no effect, unlike after Hide().
    banner->Show();
    EXPECT_FALSE(OnScreen("adBanner"));
}

TEST_F(HouseAds, BannerLoadedButNotShownStaysOffScreenAndAFailedLoadShowsNothing) {
    // A fill of 0 makes the load fail, so the earlier wish to show must not put up an empty strip.
    HouseAdProvider& ads = Provider(Opts(0, 0.1));
    auto banner =
        ads.CreateBanner("house-banner-test", ads.AnchoredAdaptiveBannerSize(), AdPosition::Bottom);
    Recorder seen;
    seen.Watch(*banner);
    banner->Load();
    banner->Show();
    Run(0.2);
    EXPECT_EQ(seen.Take(), Events{"failed to load: No fill"});
    EXPECT_EQ(banner->State(), AdState::Failed);
    EXPECT_FALSE(OnScreen("adBanner"));
    // Drops the handle before the provider it came from is replaced.
    banner.reset();

    HouseAdProvider& filled = Provider(Opts(1, 0.1));
    auto quiet = filled.CreateBanner("house-banner-test", filled.AnchoredAdaptiveBannerSize(),
                                     AdPosition::Bottom);
    quiet->Load();
    Run(0.2);
    EXPECT_EQ(quiet->State(), AdState::Loaded);
    EXPECT_FALSE(OnScreen("adBanner"));
}

TEST_F(HouseAds, TappingTheBannerOpensTheHousePageAndReportsTheVisit) {
    HouseAdProvider& ads = Provider(Opts(1, 0.1));
    auto banner =
        ads.CreateBanner("house-banner-test", ads.AnchoredAdaptiveBannerSize(), AdPosition::Bottom);
    Recorder seen;
    seen.Watch(*banner);
    banner->Load();
    banner->Show();
    Run(0.2);
    // Clears the loaded event, leaving only what the tap causes.
    seen.Take();
    ASSERT_TRUE(Tap("adBanner"));
    // The page opens during the tap itself, while the events about it come a frame later, all
    // three together.
    EXPECT_EQ(urls.LastUrl(), "https://tessera.example/more-games");
    Frame();
    EXPECT_EQ(seen.Take(), (Events{"opening", "leaving application", "closed"}));
}

}  // namespace
