#pragma once
// The game's advertising: a banner for the whole run, one interstitial kept loaded and shown at
// most once per GameConfigs::AdsTime seconds of game time, and rewarded videos loaded on demand
// whose outcome reaches the caller's success or failure action. The network is the engine's ad
// provider and the unit ids, test mode and privacy page come from the engine's ad settings
// (assets/ads.json). Static operations do nothing while no instance lives.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseSingleton.h"
#include "engine/core/Event.h"
#include "engine/services/AdProvider.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace tessera {

class AdsManager : public BaseSingleton<AdsManager> {
  public:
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
    // Opens the privacy-policy page in the browser.
    static void OpenPolicy();
    // An interstitial or a rewarded video of this manager is on screen, covering the game.
    static bool IsFullScreenAdShowing();

    // Schedules RequestInterstitial() after `delay` seconds of game time.
    void RequestInterstitial(float delay);
    void RequestInterstitial();
    void LoadandShowReward(std::function<void()> OnComplete, std::function<void()> onFailed);
    void LoadandShowAds();
    void RequestReward();
    void ShowReward();

    // The unit id of the next request of each format: the network's test id while TestMode is on.
    std::string BannerAdID() const;
    std::string InterstitialAdID() const;
    std::string RewardAdID() const;

    // Production unit ids and the starting TestMode, read from the ad settings on creation.
    std::string androidBannerAUID;
    std::string androidInterstitialAUID;
    std::string androidRewardAUID;
    bool TestMode = false;

    std::function<void()> OnRewardComplete;
    std::function<void()> OnRewardFailed;

    // Binds the optional debug switch for TestMode (set to the current TestMode) and its label
    // (either may be null); both must outlive this manager or be unbound with nulls.
    void BindTestModeSwitch(engine::Toggle* toggle, engine::Text* label);
    engine::Toggle* testMode = nullptr;
    engine::Text* textMode = nullptr;

  protected:
    void Awake() override;
    void Start() override;
    // Takes the ads off the screen while the scene can still remove their nodes.
    void OnDestroy() override;

  private:
    // Logs "bannerView Null" when there is none.
    bool HasBanner();
    void OnTestModeChanged(bool on);

    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleRewardedLoaded();
    void HandleRewardedFailed(const std::string& what, const std::string& message);
    void HandleRewardedEarned(const engine::AdReward& reward);

    std::unique_ptr<engine::BannerAd> bannerView;
    float startTime = 0;
    std::unique_ptr<engine::InterstitialAd> interstitial;
    std::unique_ptr<engine::RewardedAd> rewardedAd;
    bool isShowIfLoaded = false;
    // The handlers attached to each held handle, dropped before the handle is replaced.
    std::vector<engine::Subscription> bannerHandlers;
    std::vector<engine::Subscription> interstitialHandlers;
    std::vector<engine::Subscription> rewardedHandlers;
    engine::Subscription testModeChanged;
};

}  // namespace tessera
