#pragma once
// Win rate of a layout: the greedy bot plays many random deals, with or without boosters.
#include <cstdint>

#include "rules/BoardData.h"
#include "rules/Bot.h"

namespace tessera {

struct LevelMeasure {
    int deals = 0;
    int wins = 0;
    double Rate() const { return deals > 0 ? static_cast<double>(wins) / deals : 0.0; }

    // Deal d is dealt from engine::Random(seed + d) and played by a bot seeded with the
    // complement of that, so deal and play streams never coincide.
    static LevelMeasure Run(const BoardData& layout, int difficulty, int deals, uint64_t seed,
                            BoosterBudget budget = {});
};

}  // namespace tessera
