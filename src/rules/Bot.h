#pragma once
// A greedy player of the rules, used to measure levels; it picks by GreedyChoice. It sees
// covered tiles' pictures, as a player sees them tinted. Ties break by its own random source,
// so a game is the same for the same seed. With boosters it plays as a
// player would: only when stuck (no free tile, or every pick would fill the tray without a
// triple) it takes a hint if the hint's tiles fit the tray, else a refresh, else an undo, and it
// continues a lost level while it has continues.
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "rules/BotView.h"
#include "rules/GreedyChoice.h"
#include "rules/LevelModel.h"

namespace tessera {

// Boosters a game may use; the game gives a few of each and up to two continues a level.
struct BoosterBudget {
    int hints = 0;
    int undos = 0;
    int refreshes = 0;
    int continues = 0;
};

class Bot {
  public:
    explicit Bot(uint64_t seed) : random_(seed) {}

    // The board tile to pick next, or -1 when no board tile is free.
    int ChooseTile(const LevelModel& level);

    // Picks until the level is won or lost, using boosters from `budget` when stuck.
    LevelResult Play(LevelModel& level, BoosterBudget budget = {});

  private:
    GreedyChoice::Choice Choose(const LevelModel& level);
    bool UseBooster(LevelModel& level, BoosterBudget& budget);

    engine::Random random_;
    BotView view_;
    GreedyChoice choice_;
};

}  // namespace tessera
