#pragma once
// "Winnable deals": a level is dealt by the usual dealing, but only from a draw the solver has
// proved winnable (rules/WinnableDeal), searched a slice per frame of the level build so that no
// frame waits for it. Its switch is one of the game's options (on by default, as the level
// generator assumes).
#include <cstdint>
#include <string_view>

namespace tessera {

class WinnableDeals {
  public:
    // The switch's key among the game's options.
    static constexpr std::string_view kOptionKey = "winnableDeals";

    // Solver nodes spent in one frame of the build: about 2 ms on a desktop in Release, a few
    // on a phone or in the browser.
    static constexpr int64_t kNodesPerFrame = 8'000;

    // The player's choice on the options page, else the default.
    static bool IsOn();
};

}  // namespace tessera
