#pragma once
// The greedy player of the real game: looks at the level's rules as the rules' own bot does and
// chooses by GreedyChoice, then says what to do next; the caller taps the tile or runs the
// booster, so picks go the player's way. Boosters are proposed only when stuck and only while
// their stock lasts.
#include <cstdint>

#include "board/Tile.h"
#include "engine/core/Random.h"
#include "rules/BotView.h"
#include "rules/GreedyChoice.h"

namespace tessera {

class LevelManager;

class GameBot {
  public:
    enum class Action { None, Pick, Hint, Refresh, Undo };
    struct Move {
        Action action = Action::None;
        TileHandle tile;  // the board tile to pick, for Pick
    };

    explicit GameBot(uint64_t seed) : random_(seed) {}

    // The next move on the level as it stands; None when no board tile is free and no booster
    // may help. `boosters` false keeps to picks (after a booster that did not run).
    Move Next(const LevelManager& levels, bool boosters = true);

    // The view the last Next built.
    const BotView& View() const { return view_; }

  private:
    engine::Random random_;
    BotView view_;
    GreedyChoice choice_;
};

}  // namespace tessera
