/*
 * Measures how often the bot wins a layout by playing seeded deals in turn and tallying wins,
 * proofs and proof times. Run and Reaches share one loop, which asks a callback after each deal
 * whether to go on: Run's always agrees, while Reaches can stop once the floor is out of reach.
 */
#include "LevelMeasure.h"

#include <chrono>
#include <cmath>

#include "rules/LevelModel.h"
#include "rules/WinnableDeal.h"

namespace tessera {

namespace {

// Plays the deals from measure.deals up to `to`, stopping early when `goOn` says so after one.
template <typename GoOn>
void Play(LevelMeasure& measure, const BoardData& layout, int difficulty, int to, uint64_t seed,
          BoosterBudget budget, bool winnable, GoOn goOn) {
    LevelModel level;
    for (int d = measure.deals; d < to; ++d) {
        engine::Random deal(seed + static_cast<uint64_t>(d));
        bool proved = false;
        if (winnable) {
            const auto start = std::chrono::steady_clock::now();
            WinnableDeal dealt(layout, difficulty, 7, deal);
            dealt.Run(INT64_MAX);
            const std::chrono::duration<float, std::milli> took =
                std::chrono::steady_clock::now() - start;
            // Leaves before the deal is counted, so `deals` falls short and the callers mark the
            // measure incomplete.
            if (!dealt.Loaded()) return;
            measure.proofMs.push_back(took.count());
            measure.proved += dealt.Proved();
            proved = dealt.Proved();
            level = dealt.TakeLevel();
        } else if (!level.Load(layout, difficulty, deal)) {
            return;
        }
        Bot bot(~(seed + static_cast<uint64_t>(d)));
        ++measure.deals;
        // A deal left unproved is still played and counts towards the win rate.
        if (bot.Play(level, budget) == LevelResult::Won) {
            ++measure.wins;
            measure.provedWins += proved;
        }
        if (!goOn()) return;
    }
}

}  // namespace

LevelMeasure LevelMeasure::Run(const BoardData& layout, int difficulty, int deals, uint64_t seed,
                               BoosterBudget budget, bool winnable) {
    LevelMeasure measure;
    Play(measure, layout, difficulty, deals, seed, budget, winnable, [] { return true; });
    measure.complete = measure.deals == deals;
    return measure;
}

bool LevelMeasure::Reaches(double floor, LevelMeasure& measure, const BoardData& layout,
                           int difficulty, int deals, uint64_t seed, BoosterBudget budget,
                           bool winnable, bool playAll) {
    measure = LevelMeasure{};
    // Rounds up: 0.98 of 200 deals needs 196 wins. The 1e-9 keeps a product a hair above a whole
    // number from asking for one more.
    const int winsNeeded = static_cast<int>(std::ceil(floor * deals - 1e-9));
    // Rounds down: 150 deals allow 1 unproved. Without `winnable` nothing is ever proved, so the
    // limit is all deals.
    const int unprovedAllowed = winnable ? static_cast<int>(kUnprovedShare * deals) : deals;
    auto inReach = [&] {
        const int left = deals - measure.deals;
        // Counts every deal left as a win: needing 80 of 200, 121 straight losses leave 79 and end
        // it.
        return measure.wins + left >= winsNeeded &&
               measure.deals - measure.proved <= unprovedAllowed;
    };
    Play(measure, layout, difficulty, deals, seed, budget, winnable,
         [&] { return playAll || inReach(); });
    measure.complete = measure.deals == deals;
    // Checks both limits again, since `playAll` ignores them and the last deal can break one with
    // the measure complete.
    return measure.complete && measure.wins >= winsNeeded &&
           measure.deals - measure.proved <= unprovedAllowed;
}

}  // namespace tessera
