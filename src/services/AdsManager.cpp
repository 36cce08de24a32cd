/*
 * Runs the banner, interstitial and rewarded ads through the engine's ad provider. Each request
 * drops the old handlers, creates a new ad handle, subscribes to its events and then starts
 * loading; those events drive the next step. A loaded banner shows itself, an interstitial is
 * requested anew after it closes or fails, and a rewarded video shows on loading if a caller is
 * waiting for it. The static functions forward to the live instance, and startTime holds the
 * moment from which the gap between interstitials is measured.
 */
#include "services/AdsManager.h"

#include <cstdio>
#include <string>
#include <utility>

#include "data/ConfigStatistic.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/GameConfigs.h"
#include "services/SoundManager.h"
#include "ui/UIManager.h"

namespace tessera {

namespace {

// Game seconds to wait after a failed load before asking for another interstitial.
constexpr float kInterstitialRetrySeconds = 10;

// Seconds and amounts as players read them: "0", "12.5", not "0.000000".
std::string Number(double value) {
    // %g prints at most six significant digits and switches to an exponent for very large or small
    // values, so 32 characters are enough for any double.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

float GameTime(const engine::Component& component) {
    return component.GetEngine().time.time().ToFloat();
}

}  // namespace

void AdsManager::Awake() {
    // An instance that fails to register leaves here without reading the ad settings.
    if (!RegisterSingleton()) return;
    const engine::AdSettings& settings = GetEngine().adSettings;
    androidBannerAUID = settings.androidBannerAUID;
    androidInterstitialAUID = settings.androidInterstitialAUID;
    androidRewardAUID = settings.androidRewardAUID;
    TestMode = settings.TestMode;
}

void AdsManager::Start() {
    // The gap is counted from the start too, so the first interstitial also has to wait for more
    // than AdsTime seconds.
    startTime = GameTime(*this);
    Init();
}

void AdsManager::OnDestroy() {
    // Subscriptions go before the ad handles they listen to, so no handler can run while a handle
    // is being destroyed. The base class is called last, after this object's own ads are released.
    testModeChanged.Reset();
    bannerHandlers.clear();
    interstitialHandlers.clear();
    rewardedHandlers.clear();
    bannerView.reset();
    interstitial.reset();
    rewardedAd.reset();
    BaseSingleton::OnDestroy();
}

void AdsManager::BindTestModeSwitch(engine::Toggle* toggle, engine::Text* label) {
    // The old subscription is dropped first, so a replaced switch can no longer change TestMode.
    // Passing a null toggle stops after that and leaves the manager unbound.
    testModeChanged.Reset();
    testMode = toggle;
    textMode = label;
    if (!testMode) return;
    testModeChanged =
        testMode->onValueChanged.Subscribe([this](bool on) { OnTestModeChanged(on); });
    // The handler is attached before the value is set, so a change raised by SetIsOn reaches
    // OnTestModeChanged, which writes the label.
    testMode->SetIsOn(TestMode);
}

// Ads already requested keep their unit ids; the new mode takes effect at the next request, when
// the id is looked up again.
void AdsManager::OnTestModeChanged(bool on) {
    TestMode = on;
    if (textMode) textMode->text = std::string("Test Mode: ") + (on ? "On" : "OFF");
}

void AdsManager::Init() {
    auto* self = Instance();
    if (!self) return;
    // Waits for the provider to finish initializing before requesting the banner. Interstitials
    // are not started here: the first one needs a call to RequestInterstitial.
    self->GetEngine().ads.Initialize([self](const engine::AdInitStatus&) {
        self->GetEngine().log.Info("Ads Initialize Completed!");
        RequestBanner();
    });
}

// Test ids are read from the engine settings at each call, while production ids come from the
// members filled in Awake.
std::string AdsManager::BannerAdID() const {
    return TestMode ? GetEngine().adSettings.testBannerAUID : androidBannerAUID;
}
std::string AdsManager::InterstitialAdID() const {
    return TestMode ? GetEngine().adSettings.testInterstitialAUID : androidInterstitialAUID;
}
std::string AdsManager::RewardAdID() const {
    return TestMode ? GetEngine().adSettings.testRewardAUID : androidRewardAUID;
}

void AdsManager::RequestBanner() {
    auto* self = Instance();
    if (!self) return;
    engine::AdProvider& ads = self->GetEngine().ads;
    engine::Log& log = self->GetEngine().log;
    // The old handlers must go before the assignment below destroys the banner they belong to.
    self->bannerHandlers.clear();
    self->bannerView = ads.CreateBanner(self->BannerAdID(), ads.AnchoredAdaptiveBannerSize(),
                                        engine::AdPosition::Bottom);
    engine::BannerAd& banner = *self->bannerView;
    auto& handlers = self->bannerHandlers;
    // Showing is left to the load event, so a banner appears without a further call from the game.
    handlers.push_back(banner.OnAdLoaded.Subscribe([&log] {
        log.Info("HandleAdLoaded event received");
        ShowBanner();
    }));
    handlers.push_back(banner.OnAdFailedToLoad.Subscribe([&log](const std::string& message) {
        log.Info("HandleFailedToReceiveAd event received with message: " + message);
    }));
    handlers.push_back(
        banner.OnAdOpening.Subscribe([&log] { log.Info("HandleAdOpened event received"); }));
    handlers.push_back(
        banner.OnAdClosed.Subscribe([&log] { log.Info("HandleAdClosed event received"); }));
    handlers.push_back(banner.OnAdLeavingApplication.Subscribe(
        [&log] { log.Info("HandleAdLeavingApplication event received"); }));
    // Load comes after the subscriptions, so even a result delivered during the call is heard.
    banner.Load();
}

bool AdsManager::HasBanner() {
    if (bannerView) return true;
    GetEngine().log.Error("bannerView Null");
    return false;
}

void AdsManager::ShowBanner() {
    auto* self = Instance();
    if (self && self->HasBanner()) self->bannerView->Show();
}

void AdsManager::HideBanner() {
    auto* self = Instance();
    if (self && self->HasBanner()) self->bannerView->Hide();
}

void AdsManager::DestroyBanner() {
    auto* self = Instance();
    if (self && self->HasBanner()) self->bannerView->Destroy();
}

void AdsManager::StaticRequestInterstitital(float delay) {
    if (auto* self = Instance()) self->RequestInterstitial(delay);
}

// The delay runs on the engine's tweens, and the ad unit id is chosen when the delay ends, so a
// change of TestMode in between still counts.
void AdsManager::RequestInterstitial(float delay) {
    GetEngine().log.Info("Request Interstital");
    GetEngine().tweens.DelayedCall(delay, [this] { RequestInterstitial(); }).SetTarget(*this);
}

// Replaces the held interstitial with a new one and loads it without showing it. Closing the ad or
// failing to show it requests the next at once, while a failed load goes through the delayed
// retry, so one ad is kept in preparation.
void AdsManager::RequestInterstitial() {
    engine::Log& log = GetEngine().log;
    interstitialHandlers.clear();
    interstitial = GetEngine().ads.CreateInterstitial(InterstitialAdID());
    engine::InterstitialAd& ad = *interstitial;
    auto& handlers = interstitialHandlers;
    handlers.push_back(
        ad.OnAdLoaded.Subscribe([&log] { log.Info("HandleAdLoaded event received"); }));
    handlers.push_back(ad.OnAdFailedToLoad.Subscribe(
        [this](const std::string& message) { HandleInterstitialFailedToLoad(message); }));
    handlers.push_back(ad.OnAdOpening.Subscribe([this] { HandleInterstitialOpened(); }));
    // A failed show spends the ad; without a fresh request no interstitial would come again.
    handlers.push_back(ad.OnAdFailedToShow.Subscribe([this, &log](const std::string& message) {
        log.Info("HandleAdFailedToShow event received with message: " + message);
        RequestInterstitial();
    }));
    handlers.push_back(ad.OnAdClosed.Subscribe([this, &log] {
        log.Info("HandleAdClosed event received");
        RequestInterstitial();
    }));
    handlers.push_back(ad.OnAdLeavingApplication.Subscribe(
        [&log] { log.Info("HandleAdLeavingApplication event received"); }));
    ad.Load();
}

void AdsManager::HandleInterstitialFailedToLoad(const std::string& message) {
    GetEngine().log.Info("HandleFailedToReceiveAd event received with message: " + message);
    // The pause keeps a lasting failure, such as a lost connection, from turning into an unbroken
    // run of requests.
    RequestInterstitial(kInterstitialRetrySeconds);
}

void AdsManager::HandleInterstitialOpened() {
    GetEngine().log.Info("HandleAdOpened event received");
    // The gap restarts when the ad opens, not when it is asked for, so a show that fails before
    // opening does not use it up.
    startTime = GameTime(*this);
    ConfigStatistic::SetAdsInstitialCount(
        ConfigStatistic::Sum(ConfigStatistic::AdsInstitialCount(), 1));
}

void AdsManager::ShowInterstital() {
    auto* self = Instance();
    if (!self) return;
    const float adsTime = GameConfigs::AdsTime();
    const float elapsed = GameTime(*self) - self->startTime;
    // With an AdsTime of 30, a call after 12.5 seconds logs 17.5 left, and a call at exactly 30
    // still logs 0, because the gap must be exceeded. Once it is, a call with no loaded ad does
    // nothing and leaves startTime alone, so the next call can try again.
    if (elapsed > adsTime) {
        if (self->interstitial && self->interstitial->IsLoaded()) self->interstitial->Show();
        return;
    }
    self->GetEngine().log.Info("interstitialAd Time left: " + Number(adsTime - elapsed));
}

// Without an instance neither action is run, so a caller cannot count on getting an answer.
void AdsManager::ShowVideo(std::function<void()> OnComplete, std::function<void()> onFailed) {
    if (auto* self = Instance())
        self->LoadandShowReward(std::move(OnComplete), std::move(onFailed));
}

void AdsManager::LoadandShowAds() {
    LoadandShowReward({}, {});
}

void AdsManager::LoadandShowReward(std::function<void()> OnComplete,
                                   std::function<void()> onFailed) {
    UIManager::ShowUIWait(true);
    // The flag and both actions are set before the request, because the load event may follow at
    // any time and relies on them. A new call replaces the actions of the one before.
    isShowIfLoaded = true;
    OnRewardComplete = std::move(OnComplete);
    OnRewardFailed = std::move(onFailed);
    RequestReward();
}

// Only loads the video. Whether it then shows by itself depends on isShowIfLoaded, which
// LoadandShowReward sets; otherwise it waits for ShowReward.
void AdsManager::RequestReward() {
    engine::Log& log = GetEngine().log;
    rewardedHandlers.clear();
    rewardedAd = GetEngine().ads.CreateRewarded(RewardAdID());
    engine::RewardedAd& ad = *rewardedAd;
    auto& handlers = rewardedHandlers;
    handlers.push_back(ad.OnAdLoaded.Subscribe([this] { HandleRewardedLoaded(); }));
    handlers.push_back(ad.OnAdFailedToLoad.Subscribe([this](const std::string& message) {
        HandleRewardedFailed("HandleRewardedAdFailedToLoad", message);
    }));
    handlers.push_back(
        ad.OnAdOpening.Subscribe([&log] { log.Info("HandleRewardedAdOpening event received"); }));
    handlers.push_back(ad.OnAdFailedToShow.Subscribe([this](const std::string& message) {
        HandleRewardedFailed("HandleRewardedAdFailedToShow", message);
    }));
    handlers.push_back(ad.OnUserEarnedReward.Subscribe(
        [this](const engine::AdReward& reward) { HandleRewardedEarned(reward); }));
    handlers.push_back(
        ad.OnAdClosed.Subscribe([&log] { log.Info("HandleRewardedAdClosed event received"); }));
    ad.Load();
}

void AdsManager::ShowReward() {
    // Does nothing without a loaded video, so it may be called at any time.
    if (rewardedAd && rewardedAd->IsLoaded()) rewardedAd->Show();
}

void AdsManager::HandleRewardedLoaded() {
    GetEngine().log.Info("HandleRewardedAdLoaded event received");
    // With no caller waiting, the video stays loaded and the overlay is left as it is.
    if (!isShowIfLoaded) return;
    UIManager::ShowUIWait(false);
    // Cleared before showing, so one request leads to one automatic show.
    isShowIfLoaded = false;
    ShowReward();
}

// Serves failed loads and failed shows alike, with the event's name in `what` for the log. The
// overlay is still up after a failed load but already hidden after a failed show, where hiding it
// again changes nothing the player sees.
void AdsManager::HandleRewardedFailed(const std::string& what, const std::string& message) {
    GetEngine().log.Info(what + " event received with message: " + message);
    isShowIfLoaded = false;
    UIManager::ShowUIWait(false);
    if (OnRewardFailed) OnRewardFailed();
}

void AdsManager::HandleRewardedEarned(const engine::AdReward& reward) {
    GetEngine().log.Info("HandleRewardedAdRewarded event received for " + Number(reward.amount) +
                         " " + reward.type);
    // The overlay is taken down and the sound started before the caller's action runs, and the
    // reward count is raised after it, so that action still sees the old count.
    UIManager::ShowUIWait(false);
    SoundManager::Play("gift");
    if (OnRewardComplete) OnRewardComplete();
    ConfigStatistic::SetAdsVideoRewardCount(
        ConfigStatistic::Sum(ConfigStatistic::AdsVideoRewardCount(), 1));
}

void AdsManager::OpenPolicy() {
    if (auto* self = Instance())
        self->GetEngine().urls->Open(self->GetEngine().adSettings.privacyPolicyUrl);
}

bool AdsManager::IsFullScreenAdShowing() {
    const auto* self = Instance();
    if (!self) return false;
    // Either handle is null until its first request, so each is tested before its state is read.
    // The banner is left out because it does not cover the game.
    return (self->interstitial && self->interstitial->State() == engine::AdState::Showing) ||
           (self->rewardedAd && self->rewardedAd->State() == engine::AdState::Showing);
}

}  // namespace tessera
