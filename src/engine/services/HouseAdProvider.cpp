/*
 * Hands out ad handles that decide each load when it is asked for and report it later through
 * tweens. Callers own the handles; the provider keeps bare pointers to the newest of each format
 * and to the full-screen ad showing, which View reads and which bars a second one from opening.
 * Handles call back into the provider even from their destructors, so they must be destroyed
 * before it. Delayed callbacks capture a bare this and are tweens targeted at their owner, so that
 * killing its target drops them before it goes.
 */
#include "engine/services/HouseAdProvider.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/services/HouseAdCard.h"
#include "engine/services/HouseBannerStrip.h"
#include "engine/services/LaterFrame.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Keeps the ads' draws apart from the game's own stream of the same seed.
constexpr uint64_t kStreamSalt = 0xAD5EED0F11ull;

// Negatives become 0, while NaN and infinity take the fallback: -2 gives 0, an infinite latency
// gives 0.5. Without the finite check an infinite wait would pass through.
double NonNegative(double value, double fallback) {
    return std::isfinite(value) ? std::max(0.0, value) : fallback;
}

HouseAdOptions Sanitised(HouseAdOptions options) {
    // std::clamp would return NaN unchanged, and every comparison in DrawLoad would then fail, so
    // NaN counts as 1. A fill of 1.7 also becomes 1.
    options.fill = std::isfinite(options.fill) ? std::clamp(options.fill, 0.0, 1.0) : 1.0;
    options.latency = NonNegative(options.latency, 0.5);
    options.rewardedSeconds = NonNegative(options.rewardedSeconds, 5);
    return options;
}

}  // namespace

// What View reports of the full-screen ad on screen.
struct HouseAdProvider::OnScreen {
    // A base outside the template, so that one provider pointer can refer to either kind of
    // full-screen ad.
    explicit OnScreen(AdFormat adFormat) : format(adFormat) {}
    AdFormat format;
    float secondsLeft = 0;
    bool rewardEarned = false;
};

// Loading and visibility are independent: Show may come before the load ends, and Apply brings the
// strip in line whenever either changes.
class HouseAdProvider::Banner final : public BannerAd {
  public:
    Banner(HouseAdProvider& provider, std::string unitId, AdSize size, AdPosition position)
        : provider_(provider), unitId_(std::move(unitId)), size_(size), position_(position) {}

    // The pointer is cleared only if it is still this banner's. With A created, then B, destroying
    // A leaves View reporting B.
    ~Banner() override {
        provider_.tweens_.Kill(Target());
        if (provider_.banner_ == this) provider_.banner_ = nullptr;
    }

    void Load() override {
        // A Load during a load is dropped without an event; a loaded banner may load again as a
        // refresh.
        if (Gone("Load") || loading_) return;
        loading_ = true;
        // Drawn now and not in the callback, so the random sequence follows the order of requests
        // whatever their latency.
        const std::string error = provider_.DrawLoad(AdFormat::Banner, unitId_);
        provider_.Later(Target(), provider_.options_.latency, [this, error] {
            loading_ = false;
            // A failed refresh keeps the ad already loaded, as banners do.
            failed_ = !error.empty();
            loaded_ = loaded_ || !failed_;
            // The flags and the strip are settled before the event, so a listener reading State
            // sees the result and may call Load again.
            Apply();
            if (failed_) return OnAdFailedToLoad.Raise(error);
            OnAdLoaded.Raise();
        });
    }

    void Show() override {
        if (Gone("Show")) return;
        visibility_ = Visibility::Shown;
        Apply();
    }

    void Hide() override {
        if (Gone("Hide")) return;
        visibility_ = Visibility::Hidden;
        Apply();
    }

    // Ends the ad while its handle lives on: the strip goes and waiting events are dropped,
    // including the answer to a load under way.
    void Destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        strip_.reset();
        provider_.tweens_.Kill(Target());
    }

    // The order of the tests decides: a shown banner being refreshed stays Showing, while a loaded
    // one not on screen reports Loading. After a failed refresh loaded_ is still true, so Failed
    // is not reported.
    AdState State() const override {
        if (destroyed_) return AdState::Destroyed;
        if (loaded_ && visibility_ == Visibility::Shown) return AdState::Showing;
        if (loading_) return AdState::Loading;
        if (loaded_) return visibility_ == Visibility::Hidden ? AdState::Hidden : AdState::Loaded;
        return failed_ ? AdState::Failed : AdState::None;
    }

  private:
    // Unset and Hidden both keep the strip off screen; they differ in State, which gives Loaded
    // for the first and Hidden for the second.
    enum class Visibility { Unset, Shown, Hidden };

    TweenTarget Target() const { return TweenTarget::Object(this); }

    bool Gone(const char* operation) const {
        if (destroyed_)
            provider_.log_.Warning(std::string("Ads: ") + operation +
                                   " on a destroyed banner is ignored");
        return destroyed_;
    }

    // The strip is built the first time it must be seen, then kept and toggled. If it could not be
    // built, strip_ stays null and the next Apply that wants it visible tries again.
    void Apply() {
        const bool visible = loaded_ && visibility_ == Visibility::Shown;
        if (visible && !strip_) {
            const auto file = provider_.resources_.Path("ui/banner", ".json");
            if (file)
                strip_ =
                    HouseBannerStrip::Open(provider_.scene_, provider_.widgets_, provider_.log_,
                                           *file, size_, position_, [this] { Tapped(); });
        }
        if (strip_) strip_->SetVisible(visible);
    }

    // The page opens at once, as the player asked; the events follow on later frames.
    void Tapped() {
        provider_.OpenHouseAdPage();
        provider_.Later(Target(), 0, [this] { OnAdOpening.Raise(); });
        provider_.Later(Target(), 0, [this] { OnAdLeavingApplication.Raise(); });
        provider_.Later(Target(), 0, [this] { OnAdClosed.Raise(); });
    }

    HouseAdProvider& provider_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    std::unique_ptr<HouseBannerStrip> strip_;
    Visibility visibility_ = Visibility::Unset;
    bool loading_ = false, loaded_ = false, failed_ = false, destroyed_ = false;
};

// An interstitial or a rewarded video: the same card and life, the rewarded one with a countdown
// that pays at its end.
template <class Interface>
class HouseAdProvider::FullScreen final : public Interface, private OnScreen {
    // Choosing with if constexpr leaves StartCountdown uninstantiated for interstitials, so their
    // interface needs no reward event.
    static constexpr bool kRewarded = std::is_same_v<Interface, RewardedAd>;

  public:
    FullScreen(HouseAdProvider& provider, std::string unitId)
        : OnScreen(kRewarded ? AdFormat::Rewarded : AdFormat::Interstitial),
          provider_(provider),
          unitId_(std::move(unitId)) {}

    ~FullScreen() override {
        // The countdown's setter uses card_, so its tween must be gone before the members are
        // destroyed. Clearing onScreen_ lets another ad show if this one was destroyed while open.
        provider_.tweens_.Kill(Target());
        if (provider_.onScreen_ == this) provider_.onScreen_ = nullptr;
        if constexpr (kRewarded) {
            if (provider_.rewarded_ == this) provider_.rewarded_ = nullptr;
        } else {
            if (provider_.interstitial_ == this) provider_.interstitial_ = nullptr;
        }
    }

    void Load() override {
        // Any other state may load, even Loaded. Unlike a banner, a loaded ad gives up its
        // readiness at once and may end as Failed.
        if (state_ == AdState::Loading || state_ == AdState::Showing) {
            provider_.log_.Warning("Ads: Load while the ad is " + std::string(AdStateName(state_)) +
                                   " is ignored");
            return;
        }
        state_ = AdState::Loading;
        const std::string error = provider_.DrawLoad(format, unitId_);
        provider_.Later(Target(), provider_.options_.latency, [this, error] {
            state_ = error.empty() ? AdState::Loaded : AdState::Failed;
            if (!error.empty()) return this->OnAdFailedToLoad.Raise(error);
            this->OnAdLoaded.Raise();
        });
    }

    bool IsLoaded() const override { return state_ == AdState::Loaded; }
    AdState State() const override { return state_; }

    // Readiness is tested first: a second Show of the ad on screen gives kNotReady, and
    // kAnotherShowing is left for an ad that is loaded.
    void Show() override {
        std::string error = !IsLoaded()                   ? kNotReady
                            : provider_.onScreen_         ? kAnotherShowing
                            : provider_.options_.showFail ? kShowFailed
                                                          : "";
        if (error.empty()) {
            OpenCard();
            if (!card_) error = kShowFailed;
        }
        if (!error.empty()) {
            // A loaded ad that fails to show is spent, as with real networks.
            if (IsLoaded()) state_ = AdState::Failed;
            // After kNotReady the state is untouched, so a Show during a load does not disturb
            // that load.
            provider_.Later(Target(), 0, [this, error] { this->OnAdFailedToShow.Raise(error); });
            return;
        }
        state_ = AdState::Showing;
        provider_.onScreen_ = this;
        provider_.Later(Target(), 0, [this] { this->OnAdOpening.Raise(); });
        if constexpr (kRewarded) StartCountdown();
    }

  private:
    // The ad has two bases, whose addresses can differ. Scheduling and killing must use the same
    // one.
    TweenTarget Target() const { return TweenTarget::Object(static_cast<const OnScreen*>(this)); }

    // Leaves card_ null on failure, which Show turns into kShowFailed. Close destroys the card
    // from within its own click, which the card allows for by running a copy of the action.
    void OpenCard() {
        const auto file = provider_.resources_.Path("ui/adcard", ".json");
        if (!file) return;
        card_ = HouseAdCard::Open(provider_.scene_, provider_.widgets_, provider_.log_, *file,
                                  kRewarded, {[this] { Close(); }, [this] { LearnMore(); }});
    }

    void StartCountdown() {
        secondsLeft = static_cast<float>(provider_.options_.rewardedSeconds);
        rewardEarned = false;
        card_->ShowSecondsLeft(secondsLeft);
        // Linear easing keeps the value equal to the seconds left: 1.5 s into a 5 s video it is
        // 3.5, shown as "Reward in 4 s".
        countdown_ = provider_.tweens_
                         .To([this] { return secondsLeft; },
                             [this](float seconds) {
                                 secondsLeft = seconds;
                                 card_->ShowSecondsLeft(seconds);
                             },
                             0.0f, provider_.options_.rewardedSeconds, Target())
                         .SetEase(Ease::Linear)
                         .SetUpdate(true)
                         .OnComplete([this] {
                             // The view and the card show the reward before listeners hear of it.
                             // The ad remains Showing until Close.
                             secondsLeft = 0;
                             rewardEarned = true;
                             card_->ShowRewardEarned();
                             this->OnUserEarnedReward.Raise(AdReward{kRewardType, 1});
                         });
    }

    // The countdown stops first, since its setter would use the card after the reset. Killing by
    // handle instead of by target spares an OnAdOpening still waiting. The reward comes from the
    // tween's completion, so closing early pays nothing.
    void Close() {
        provider_.tweens_.Kill(countdown_);
        card_.reset();
        provider_.onScreen_ = nullptr;
        secondsLeft = 0;
        state_ = AdState::Closed;
        provider_.Later(Target(), 0, [this] { this->OnAdClosed.Raise(); });
    }

    // The card stays up and a rewarded countdown keeps running.
    void LearnMore() {
        provider_.OpenHouseAdPage();
        if constexpr (!kRewarded)
            provider_.Later(Target(), 0, [this] { this->OnAdLeavingApplication.Raise(); });
    }

    HouseAdProvider& provider_;
    std::string unitId_;
    AdState state_ = AdState::None;
    std::unique_ptr<HouseAdCard> card_;
    TweenHandle countdown_;
};

// random_ reads options_, so options_ must stay declared before it in the class.
HouseAdProvider::HouseAdProvider(Scene& scene, TweenManager& tweens, const Time& time, Log& log,
                                 const Resources& resources, UrlOpener& urls,
                                 HouseAdOptions options)
    : scene_(scene),
      tweens_(tweens),
      time_(time),
      log_(log),
      resources_(resources),
      urls_(urls),
      options_(Sanitised(std::move(options))),
      random_(options_.seed ^ kStreamSalt) {}

// Covers the provider's own Initialize answer; the ads' tweens have their own targets.
HouseAdProvider::~HouseAdProvider() {
    tweens_.Kill(TweenTarget::Object(this));
}

void HouseAdProvider::Initialize(std::function<void(const AdInitStatus&)> onComplete) {
    Later(TweenTarget::Object(this), 0, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete(AdInitStatus{true, "House ads ready"});
    });
}

AdSize HouseAdProvider::AnchoredAdaptiveBannerSize() const {
    return {Canvas::kDesignSize.x, kBannerHeight};
}

// A newer banner replaces the older in View, but the older keeps working for its owner.
std::unique_ptr<BannerAd> HouseAdProvider::CreateBanner(const std::string& unitId, AdSize size,
                                                        AdPosition position) {
    auto banner = std::make_unique<Banner>(*this, unitId, size, position);
    banner_ = banner.get();
    return banner;
}

std::unique_ptr<InterstitialAd> HouseAdProvider::CreateInterstitial(const std::string& unitId) {
    auto ad = std::make_unique<FullScreen<InterstitialAd>>(*this, unitId);
    interstitial_ = ad.get();
    return ad;
}

std::unique_ptr<RewardedAd> HouseAdProvider::CreateRewarded(const std::string& unitId) {
    auto ad = std::make_unique<FullScreen<RewardedAd>>(*this, unitId);
    rewarded_ = ad.get();
    return ad;
}

// A format without a tracked handle keeps the AdsView default.
AdsView HouseAdProvider::View() const {
    AdsView view;
    if (banner_) view.banner = banner_->State();
    if (interstitial_) view.interstitial = interstitial_->State();
    if (rewarded_) view.rewarded = rewarded_->State();
    if (onScreen_) {
        view.fullScreenShowing = true;
        view.fullScreenFormat = onScreen_->format;
        view.secondsLeft = onScreen_->secondsLeft;
        view.rewardEarned = onScreen_->rewardEarned;
    }
    return view;
}

// The identifier must continue past its format's prefix: "house-banner-" alone is invalid,
// "house-banner-x" passes for a banner. An invalid one returns before the draw and so does not
// shift later outcomes.
std::string HouseAdProvider::DrawLoad(AdFormat format, const std::string& unitId) {
    const std::string prefix = "house-" + std::string(AdFormatName(format)) + "-";
    if (!unitId.starts_with(prefix) || unitId.size() == prefix.size()) return kInvalidUnit;
    // Value() is below 1, so a fill of 1 always loads and a fill of 0 never does.
    return random_.Value() < options_.fill ? "" : kNoFill;
}

TweenHandle HouseAdProvider::Later(TweenTarget target, double seconds,
                                   std::function<void()> callback) {
    return CallOnLaterFrame(tweens_, time_, seconds, target, std::move(callback));
}

void HouseAdProvider::OpenHouseAdPage() {
    // Without an address nothing opens, though the ad's tap events still follow.
    if (!options_.houseAdUrl.empty()) urls_.Open(options_.houseAdUrl);
}

}  // namespace engine
