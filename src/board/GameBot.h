#pragma once
// The greedy player of the real game: reads the level controller's board list and tray into a
// BotView, with covers from the game's own covering rule, and chooses by GreedyChoice. It says
// what to do next; the caller taps the tile or runs the booster, so picks go the player's way.
// Boosters are proposed only when stuck and only while their stock lasts.
#include <cstdint>
#include <vector>

#include "board/TileLockGrid.h"
#include "rules/BotView.h"
#include "rules/GreedyChoice.h"
#include "engine/core/Random.h"

namespace tessera {

class LevelManager;
class Tile;

class GameBot {
  public:
    enum class Action { None, Pick, Hint, Refresh, Undo };
    struct Move {
        Action action = Action::None;
        Tile* tile = nullptr;  // the board tile to pick, for Pick
    };

    explicit GameBot(uint64_t seed) : random_(seed) {}

    // The next move on the level as it stands; None when no board tile is free and no booster
    // may help. `boosters` false keeps to picks (after a booster that did not run).
    Move Next(const LevelManager& levels, bool boosters = true);

    // The view the last Next built.
    const BotView& View() const { return view_; }

  private:
    void Fill(const LevelManager& levels);

    engine::Random random_;
    BotView view_;
    GreedyChoice choice_;
    TileLockGrid grid_;
    std::vector<TileLockGrid::Entry> entries_;
    std::vector<int> soleCover_;
    std::vector<int> order_;
};

}  // namespace tessera
