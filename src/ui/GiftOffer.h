#pragma once
// The periodic gift shared by the HUD and the main menu: when it is due again and the offer of
// two of a random booster for a rewarded video.
#include <functional>

#include "engine/Engine.h"
#include "engine/core/DateTime.h"

namespace tessera {

class GiftOffer {
  public:
    GiftOffer() = delete;

    // Minutes after the last offer before the gift is due again.
    static constexpr double kDueMinutes = 10;

    // Due when more than kDueMinutes have passed since `giftTime`, and also when `giftTime` lies
    // more than a day after `now` (the device clock was set back).
    static bool IsDue(engine::DateTime giftTime, engine::DateTime now);
    // Whether the stored gift time makes the gift due now on the engine's device clock.
    static bool IsDueNow(engine::Engine& engine);
    // Opens the video offer of two of a booster drawn (engine random) from undo, refresh and
    // hint, and renews the stored gift time at once, whatever the player answers. `onReward`
    // runs after the two boosters are paid.
    static void Open(engine::Engine& engine, std::function<void()> onReward);
};

}  // namespace tessera
