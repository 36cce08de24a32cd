#pragma once
// "Winnable deals": a level is dealt by the usual dealing, but only from a draw the solver has
// proved winnable (rules/WinnableDeal), searched a slice per frame of the level build so that no
// frame waits for it. On unless the player turns it off.
#include <cstdint>
#include <string_view>

namespace tessera {

class WinnableDeals {
  public:
    // The switch's key among the game's options and its stored form (1 on, 0 off).
    static constexpr std::string_view kOptionKey = "winnableDeals";
    static constexpr std::string_view kStoreKey = "option-winnableDeals-";
    static constexpr bool kDefaultOn = true;

    // Solver nodes spent in one frame of the build: about 2 ms on a desktop in Release, a few
    // on a phone or in the browser.
    static constexpr int64_t kNodesPerFrame = 8'000;

    // The player's choice, else the default.
    static bool IsOn();
};

}  // namespace tessera
