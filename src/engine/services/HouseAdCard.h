#pragma once
// The full-screen card of a house interstitial or rewarded video: built from an authored screen
// file (ui/adcard.json, a Canvas above every other UI) at a scene root, with a close button
// (adCloseBtn), a learn-more button (adLearnMoreBtn) and a countdown line (adCountdown, only
// on rewarded videos). The card owns its nodes and takes them down when destroyed.
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponentRegistry.h"

namespace engine {

class HouseAdCard {
  public:
    struct Actions {
        std::function<void()> onClose;
        std::function<void()> onLearnMore;
    };

    // Null (and logged) when the file builds nothing or has no adCloseBtn button. The actions
    // run from the button's click; they may destroy the card.
    static std::unique_ptr<HouseAdCard> Open(Scene& scene, const UIComponentRegistry& registry,
                                             Log& log, const std::filesystem::path& file,
                                             bool rewarded, Actions actions);
    ~HouseAdCard();
    HouseAdCard(const HouseAdCard&) = delete;
    HouseAdCard& operator=(const HouseAdCard&) = delete;

    // "Reward in N s", N the whole seconds left rounded up.
    void ShowSecondsLeft(double seconds);
    void ShowRewardEarned();

    static constexpr const char* kCloseButton = "adCloseBtn";
    static constexpr const char* kLearnMoreButton = "adLearnMoreBtn";
    static constexpr const char* kCountdown = "adCountdown";

  private:
    HouseAdCard(Scene& scene, Node& root, Actions actions);

    Scene& scene_;
    NodeId root_;
    Ref<Text> countdown_;
    Actions actions_;
};

}  // namespace engine
