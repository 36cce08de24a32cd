#pragma once
// The game's advertising: a banner for the whole run, one interstitial kept loaded and shown at
// most once per GameConfigs::AdsTime seconds of game time, and rewarded videos loaded on demand
// whose outcome reaches the caller's success or failure action. The network is an
// engine::AdProvider plugged in before the first frame; without one every request fails to
// load with the message "no ad provider", so the game runs the same paths and no reward is ever
// paid without a video. Static operations do nothing while no instance lives.
#include <functional>
#include <memory>
#include <string>

#include "core/BaseSingleton.h"
#include "engine/services/AdProvider.h"

namespace tessera {

class AdsManager : public BaseSingleton<AdsManager> {
  public:
    // The network's test unit ids, used for every request while TestMode is on.
    static constexpr const char* kTestBannerAUID = "test-banner";
    static constexpr const char* kTestInterstitialAUID = "test-interstitial";
    static constexpr const char* kTestRewardAUID = "test-rewarded";

    static void Init();
    static void RequestBanner();
    static void ShowBanner();
    static void HideBanner();
    static void DestroyBanner();
    static void StaticRequestInterstitital(float delay);
    static void ShowInterstital();
    // Shows the waiting overlay and loads a fresh rewarded video; the outcome runs `OnComplete`
    // (reward earned) or `onFailed` (load or show failed). Closing early runs neither.
    static void ShowVideo(std::function<void()> OnComplete, std::function<void()> onFailed);
    static void OpenPolicy();

    // Takes the network; only before the first frame, since Start initialises it.
    void SetProvider(std::unique_ptr<engine::AdProvider> provider);

    // Schedules RequestInterstitial() after `delay` seconds of game time.
    void RequestInterstitial(float delay);
    void RequestInterstitial();
    void LoadandShowReward(std::function<void()> OnComplete, std::function<void()> onFailed);
    void LoadandShowAds();
    void RequestReward();
    void ShowReward();

    std::string BannerAdID() const;
    std::string InterstitialAdID() const;
    std::string RewardAdID() const;

    std::string androidBannerAUID;
    std::string androidInterstitialAUID;
    std::string androidRewardAUID;
    bool TestMode = false;
    std::string policyUrl = "https://tessera.game/privacy";

    std::function<void()> OnRewardComplete;
    std::function<void()> OnRewardFailed;

  protected:
    void Start() override;

  private:
    // Runs `step` at the next frame (real time), dropped if this component goes first.
    void NextFrame(std::function<void()> step);
    // Logs "bannerView Null" when there is none.
    bool HasBanner();

    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleRewardedLoaded();
    void HandleRewardedFailedToLoad(const std::string& message);
    void HandleRewardedFailedToShow(const std::string& message);
    void HandleRewardedEarned(const std::string& type, double amount);

    std::unique_ptr<engine::AdProvider> provider;
    std::unique_ptr<engine::BannerAd> bannerView;
    float startTime = 0;
    std::unique_ptr<engine::InterstitialAd> interstitial;
    std::unique_ptr<engine::RewardedAd> rewardedAd;
    bool isShowIfLoaded = false;
};

}  // namespace tessera
