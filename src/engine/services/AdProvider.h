#pragma once
// The advertising service the game talks to: initialisation, and handles for the three formats
// (banner, interstitial, rewarded video) made from an ad unit identifier. The caller owns each
// handle; handles must not outlive their provider, and destroying one drops its pending events
// (and takes its ad off the screen).
//
// Every event is raised on the main thread from the engine's tween step, on a frame after the
// call that caused it (a load completes later, a show reports opening on the next frame), so
// a handler never runs inside a call into the handle. A handler may destroy the handle whose
// event it handles; the raise that called it then touches nothing else.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded };

// Loaded: ready to show (a banner: loaded but not asked to show). Failed: the last load or show
// failed. Hidden: a banner hidden after it was shown. Closed: a full-screen ad that was shown
// and closed (it needs a fresh load to show again).
enum class AdState { None, Loading, Loaded, Failed, Showing, Hidden, Closed, Destroyed };

std::string_view AdFormatName(AdFormat format);
std::string_view AdStateName(AdState state);

struct AdInitStatus {
    bool ready = false;
    std::string description;
};

// Design pixels of the 1080x1920 UI design area.
struct AdSize {
    float width = 0;
    float height = 0;
};

enum class AdPosition { Top, Bottom };

struct AdReward {
    std::string type;
    double amount = 0;
};

class BannerAd {
  public:
    virtual ~BannerAd() = default;
    virtual void Load() = 0;
    // A banner is on screen while it is loaded and shown; Show before the load ends shows it
    // when it loads.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes the banner down for good; later calls do nothing.
    virtual void Destroy() = 0;
    virtual AdState State() const = 0;

    Event<> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;
    Event<> OnAdOpening;  // the player tapped the banner
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual AdState State() const = 0;

    Event<> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<std::string> OnAdFailedToShow;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;
};

class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual AdState State() const = 0;

    Event<> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<std::string> OnAdFailedToShow;
    // Only once the video was watched to its end.
    Event<AdReward> OnUserEarnedReward;
    Event<> OnAdClosed;
};

// What the ads look like right now, for the driver's reports: the state of the newest live
// handle of each format (None when there is none) and the full-screen ad on screen, if any.
struct AdsView {
    AdState banner = AdState::None;
    AdState interstitial = AdState::None;
    AdState rewarded = AdState::None;
    bool fullScreenShowing = false;
    AdFormat fullScreenFormat = AdFormat::Interstitial;
    double secondsLeft = 0;     // of the rewarded video on screen; 0 otherwise
    bool rewardEarned = false;  // the rewarded video on screen has paid
};

class AdProvider {
  public:
    virtual ~AdProvider() = default;

    virtual void Initialize(std::function<void(const AdInitStatus&)> onComplete) = 0;
    // A banner as wide as the screen in the current orientation, at the height the provider
    // uses (the game's layout leaves that much room).
    virtual AdSize AnchoredAdaptiveBannerSize() const = 0;

    virtual std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;

    virtual AdsView View() const = 0;
};

}  // namespace engine
