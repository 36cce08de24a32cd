#pragma once
// Our own ad network, working for real on this machine. A load takes `latency` seconds of real
// time and succeeds for a `fill` fraction of requests, drawn from a random stream of its own
// seeded from the engine seed (so runs repeat under a seed); a failed load reports "No fill".
// Showing an interstitial or rewarded video puts a full-screen house-ad card over all UI
// (ui/adcard.json); its countdown runs on real time, so it runs while the game is paused. A
// rewarded video pays ("Reward", 1) when its countdown reaches 0, then waits for the player to
// close it; closing it earlier pays nothing. An interstitial may be closed at once. A banner is a
// slim house-ad strip (ui/banner.json) on screen while it is loaded and shown.
//
// Unit identifiers of this network begin with "house-" and the format ("house-banner-...",
// "house-interstitial-...", "house-rewarded-..."); a load with any other identifier fails with
// "Invalid ad unit id". Borrowed references must outlive the provider.
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/data/Resources.h"
#include "engine/services/AdProvider.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/UIComponentRegistry.h"

namespace engine {

struct HouseAdOptions {
    double fill = 1;             // fraction of loads that succeed, 0 to 1
    double latency = 0.5;        // seconds of real time a load takes
    double rewardedSeconds = 5;  // length of a rewarded video, seconds of real time
    bool showFail = false;       // every show of a loaded ad fails
    uint64_t seed = 1;           // the engine seed
    std::string houseAdUrl;      // the page a tapped ad opens; empty: none
};

class HouseAdProvider final : public AdProvider {
  public:
    static constexpr float kBannerHeight = 150;  // design pixels
    static constexpr const char* kNoFill = "No fill";
    static constexpr const char* kShowFailed = "Show failed";
    static constexpr const char* kInvalidUnit = "Invalid ad unit id";
    static constexpr const char* kNotReady = "Ad not ready";
    static constexpr const char* kAnotherShowing = "Another ad is showing";
    static constexpr const char* kRewardType = "Reward";

    HouseAdProvider(Scene& scene, TweenManager& tweens, const Time& time, Log& log,
                    const Resources& resources, UrlOpener& urls, HouseAdOptions options);
    ~HouseAdProvider() override;
    HouseAdProvider(const HouseAdProvider&) = delete;
    HouseAdProvider& operator=(const HouseAdProvider&) = delete;

    void Initialize(std::function<void(const AdInitStatus&)> onComplete) override;
    AdSize AnchoredAdaptiveBannerSize() const override;
    std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;
    AdsView View() const override;

  private:
    class Banner;
    struct OnScreen;
    template <class Interface>
    class FullScreen;

    // The outcome of one load, drawn when it is asked for: empty on success, else the message.
    std::string DrawLoad(AdFormat format, const std::string& unitId);
    TweenHandle Later(TweenTarget target, double seconds, std::function<void()> callback);
    void OpenHouseAdPage();

    Scene& scene_;
    TweenManager& tweens_;
    const Time& time_;
    Log& log_;
    const Resources& resources_;
    UrlOpener& urls_;
    HouseAdOptions options_;
    Random random_;
    UIComponentRegistry widgets_;
    // The newest live handle of each format and the full-screen ad on screen, for View.
    const BannerAd* banner_ = nullptr;
    const InterstitialAd* interstitial_ = nullptr;
    const RewardedAd* rewarded_ = nullptr;
    const OnScreen* onScreen_ = nullptr;
};

}  // namespace engine
