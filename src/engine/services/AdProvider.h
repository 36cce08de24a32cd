#pragma once
// An advertising network as the game needs it: banner, interstitial and rewarded formats. Each
// request makes a fresh ad object that the caller owns; dropping it cancels its callbacks. Every
// callback is delivered on the main thread from the frame loop, never inside the call that
// started the operation, so a caller's state is settled before it hears back.
#include <functional>
#include <memory>
#include <string>

namespace engine {

// The life events shared by banners and interstitials. Any may be empty.
struct AdEvents {
    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void()> onClosed;
    std::function<void()> onLeavingApplication;
};

struct RewardedAdEvents {
    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void(const std::string& message)> onFailedToShow;
    std::function<void(const std::string& type, double amount)> onUserEarnedReward;
    std::function<void()> onClosed;
};

class BannerAd {
  public:
    virtual ~BannerAd() = default;
    // Anchored at the bottom of the screen, as wide as the screen.
    virtual void Load(AdEvents events) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void Load(AdEvents events) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    virtual void Load(RewardedAdEvents events) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class AdProvider {
  public:
    virtual ~AdProvider() = default;
    // `onComplete` runs once the network is ready for requests.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
};

}  // namespace engine
