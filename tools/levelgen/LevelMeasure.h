#pragma once
// Win rate of a layout: the greedy bot plays many random deals, with or without boosters. With
// `winnable` each deal is dealt as the game deals it with "Winnable deals" on: draws until the
// solver proves one, and the time that took is kept.
#include <cstdint>
#include <vector>

#include "rules/BoardData.h"
#include "rules/Bot.h"

namespace tessera {

struct LevelMeasure {
    int deals = 0;
    int wins = 0;
    int proved = 0;              // deals with a draw proved winnable
    int provedWins = 0;          // wins among those
    std::vector<float> proofMs;  // per deal, the dealing's wall time until proved or given up
    bool complete = true;        // every deal asked for was played
    double Rate() const { return deals > 0 ? static_cast<double>(wins) / deals : 0.0; }

    // Deal d is dealt from engine::Random(seed + d) and played by a bot seeded with the
    // complement of that, so deal and play streams never coincide.
    static LevelMeasure Run(const BoardData& layout, int difficulty, int deals, uint64_t seed,
                            BoosterBudget budget = {}, bool winnable = false);

    // Whether the layout reaches `floor` on `deals` deals as Run plays them and, dealt winnable,
    // gets a proved deal for all but kUnprovedShare of its level starts. Without `playAll` it
    // stops as soon as either is out of reach (the measure is then incomplete): a layout too
    // deep for its place on the curve has mostly losing draws, each costing the solver its whole
    // budget, and tuning tries several such layouts before one fits.
    static constexpr double kUnprovedShare = 0.01;
    static bool Reaches(double floor, LevelMeasure& measure, const BoardData& layout,
                        int difficulty, int deals, uint64_t seed, BoosterBudget budget,
                        bool winnable, bool playAll);
};

}  // namespace tessera
