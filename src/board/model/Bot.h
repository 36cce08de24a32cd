#pragma once
// A greedy player for the rules model, used to measure levels. It completes tray triples first,
// then makes pairs, starts a new picture only when it must (preferring pictures that have free
// partners), never fills the tray without a triple while it has a choice, and prefers tiles that
// uncover others. It sees covered tiles' pictures, as a player sees them tinted. Ties break by
// its own random source, so a game is the same for the same seed.
#include <cstdint>
#include <vector>

#include "board/model/LevelModel.h"
#include "engine/core/Random.h"

namespace tessera {

class Bot {
  public:
    explicit Bot(uint64_t seed) : random_(seed) {}

    // The board tile to pick next, or -1 when no board tile is free.
    int ChooseTile(const LevelModel& level);

    // Picks until the level is won or lost; uses no booster.
    LevelResult Play(LevelModel& level);

  private:
    engine::Random random_;
    std::vector<int> trayCount_, freeCount_, free_;
};

}  // namespace tessera
