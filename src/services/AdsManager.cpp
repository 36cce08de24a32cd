#include "services/AdsManager.h"

#include <cstdio>
#include <string>
#include <utility>

#include "data/ConfigStatistic.h"
#include "engine/Engine.h"
#include "services/GameConfigs.h"
#include "services/SoundManager.h"
#include "ui/UIManager.h"

namespace tessera {

namespace {

constexpr const char* kNoProvider = "no ad provider";

// Seconds and amounts as players read them: "0", "12.5", not "0.000000".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

float GameTime(const engine::Component& component) {
    return static_cast<float>(component.GetEngine().time.time());
}

}  // namespace

void AdsManager::SetProvider(std::unique_ptr<engine::AdProvider> adProvider) {
    provider = std::move(adProvider);
}

void AdsManager::Start() {
    startTime = GameTime(*this);
    Init();
}

void AdsManager::NextFrame(std::function<void()> step) {
    GetEngine().tweens.DelayedCall(0, std::move(step), true).SetTarget(*this);
}

void AdsManager::Init() {
    auto* self = Instance();
    if (!self) return;
    if (!self->provider) {
        self->GetEngine().log.Warning(std::string("Ads Initialize Failed: ") + kNoProvider);
        return;
    }
    self->provider->Initialize([self] {
        self->GetEngine().log.Info("Ads Initialize Completed!");
        RequestBanner();
    });
}

std::string AdsManager::BannerAdID() const {
    return TestMode ? kTestBannerAUID : androidBannerAUID;
}
std::string AdsManager::InterstitialAdID() const {
    return TestMode ? kTestInterstitialAUID : androidInterstitialAUID;
}
std::string AdsManager::RewardAdID() const {
    return TestMode ? kTestRewardAUID : androidRewardAUID;
}

void AdsManager::RequestBanner() {
    auto* self = Instance();
    if (!self) return;
    auto& log = self->GetEngine().log;
    auto failed = [&log](const std::string& message) {
        log.Info("HandleFailedToReceiveAd event received with message: " + message);
    };
    if (!self->provider) {
        self->NextFrame([failed] { failed(kNoProvider); });
        return;
    }
    self->bannerView = self->provider->CreateBanner(self->BannerAdID());
    if (!self->bannerView) return;
    engine::AdEvents events;
    events.onLoaded = [&log] {
        log.Info("HandleAdLoaded event received");
        ShowBanner();
    };
    events.onFailedToLoad = failed;
    events.onOpening = [&log] { log.Info("HandleAdOpened event received"); };
    events.onClosed = [&log] { log.Info("HandleAdClosed event received"); };
    events.onLeavingApplication = [&log] { log.Info("HandleAdLeavingApplication event received"); };
    self->bannerView->Load(std::move(events));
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

void AdsManager::RequestInterstitial(float delay) {
    GetEngine().log.Info("Request Interstital");
    GetEngine().tweens.DelayedCall(delay, [this] { RequestInterstitial(); }).SetTarget(*this);
}

void AdsManager::RequestInterstitial() {
    auto& log = GetEngine().log;
    if (!provider) {
        NextFrame([this] { HandleInterstitialFailedToLoad(kNoProvider); });
        return;
    }
    interstitial = provider->CreateInterstitial(InterstitialAdID());
    if (!interstitial) return;
    engine::AdEvents events;
    events.onLoaded = [&log] { log.Info("HandleAdLoaded event received"); };
    events.onFailedToLoad = [this](const std::string& message) {
        HandleInterstitialFailedToLoad(message);
    };
    events.onOpening = [this] { HandleInterstitialOpened(); };
    events.onClosed = [this, &log] {
        log.Info("HandleAdClosed event received");
        RequestInterstitial();
    };
    events.onLeavingApplication = [&log] { log.Info("HandleAdLeavingApplication event received"); };
    interstitial->Load(std::move(events));
}

void AdsManager::HandleInterstitialFailedToLoad(const std::string& message) {
    GetEngine().log.Info("HandleFailedToReceiveAd event received with message: " + message);
    RequestInterstitial(10);
}

void AdsManager::HandleInterstitialOpened() {
    GetEngine().log.Info("HandleAdOpened event received");
    startTime = GameTime(*this);
    ConfigStatistic::SetAdsInstitialCount(ConfigStatistic::AdsInstitialCount() + 1);
}

void AdsManager::ShowInterstital() {
    auto* self = Instance();
    if (!self) return;
    const float adsTime = GameConfigs::AdsTime();
    const float elapsed = GameTime(*self) - self->startTime;
    if (elapsed > adsTime) {
        if (self->interstitial && self->interstitial->IsLoaded()) self->interstitial->Show();
        return;
    }
    self->GetEngine().log.Info("interstitialAd Time left: " + Number(adsTime - elapsed));
}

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
    isShowIfLoaded = true;
    OnRewardComplete = std::move(OnComplete);
    OnRewardFailed = std::move(onFailed);
    RequestReward();
}

void AdsManager::RequestReward() {
    auto& log = GetEngine().log;
    if (!provider) {
        NextFrame([this] { HandleRewardedFailedToLoad(kNoProvider); });
        return;
    }
    rewardedAd = provider->CreateRewarded(RewardAdID());
    if (!rewardedAd) return;
    engine::RewardedAdEvents events;
    events.onLoaded = [this] { HandleRewardedLoaded(); };
    events.onFailedToLoad = [this](const std::string& message) {
        HandleRewardedFailedToLoad(message);
    };
    events.onOpening = [&log] { log.Info("HandleRewardedAdOpening event received"); };
    events.onFailedToShow = [this](const std::string& message) {
        HandleRewardedFailedToShow(message);
    };
    events.onUserEarnedReward = [this](const std::string& type, double amount) {
        HandleRewardedEarned(type, amount);
    };
    events.onClosed = [&log] { log.Info("HandleRewardedAdClosed event received"); };
    rewardedAd->Load(std::move(events));
}

void AdsManager::ShowReward() {
    if (rewardedAd && rewardedAd->IsLoaded()) rewardedAd->Show();
}

void AdsManager::HandleRewardedLoaded() {
    GetEngine().log.Info("HandleRewardedAdLoaded event received");
    if (!isShowIfLoaded) return;
    UIManager::ShowUIWait(false);
    isShowIfLoaded = false;
    ShowReward();
}

void AdsManager::HandleRewardedFailedToLoad(const std::string& message) {
    GetEngine().log.Info("HandleRewardedAdFailedToLoad event received with message: " + message);
    UIManager::ShowUIWait(false);
    if (OnRewardFailed) OnRewardFailed();
}

void AdsManager::HandleRewardedFailedToShow(const std::string& message) {
    GetEngine().log.Info("HandleRewardedAdFailedToShow event received with message: " + message);
    UIManager::ShowUIWait(false);
    if (OnRewardFailed) OnRewardFailed();
}

void AdsManager::HandleRewardedEarned(const std::string& type, double amount) {
    GetEngine().log.Info("HandleRewardedAdRewarded event received for " + Number(amount) + " " +
                         type);
    UIManager::ShowUIWait(false);
    SoundManager::Play("gift");
    if (OnRewardComplete) OnRewardComplete();
    ConfigStatistic::SetAdsVideoRewardCount(ConfigStatistic::AdsVideoRewardCount() + 1);
}

void AdsManager::OpenPolicy() {
    auto* self = Instance();
    if (!self) return;
    self->GetEngine().log.Warning("No browser to open " + self->policyUrl);
}

}  // namespace tessera
