#pragma once
// The greedy choice of a pick: completes tray triples first, then makes pairs, starts a new
// picture only when it must (preferring pictures that have free partners), never fills the
// tray without a triple while it has a choice, and prefers tiles that uncover others. Ties
// break by the caller's random source, one draw per free tile.
#include "engine/core/Random.h"
#include "rules/BotView.h"

namespace tessera {

class GreedyChoice {
  public:
    struct Choice {
        int tile = -1;       // the chosen free tile's handle, -1 when nothing is free
        bool stuck = false;  // nothing is free, or every pick fills the tray without a triple
    };

    Choice Choose(const BotView& view, engine::Random& random);

    // Whether the hint's tiles (the partners of the leftmost tray picture, or a whole triple
    // into an empty tray) fit into the tray, so the hint would help a stuck player.
    static bool HintFits(const BotView& view);

  private:
    std::vector<int> trayCount_, freeCount_;
};

}  // namespace tessera
