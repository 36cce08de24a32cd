#pragma once
// A level dealt by the game's own dealing, draw after draw from the caller's random source,
// until the solver proves a draw winnable or the budget is spent; then the last draw stands.
// The budget is counted in the solver's nodes, never in time, so the draw chosen is the same
// for the same seed on every machine and however the caller slices the work.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Random.h"
#include "rules/BoardData.h"
#include "rules/LevelModel.h"
#include "rules/Solver.h"

namespace tessera {

class WinnableDeal {
  public:
    // The game's "Winnable deals" switch is on unless the player turns it off, so levels are
    // played, and the level generator measures them, on proved draws.
    static constexpr bool kOnByDefault = true;

    struct Budget {
        int64_t nodesPerDraw = 40'000;  // a draw not decided by then gives way to the next
        int64_t nodes = 400'000;        // in all, over every draw
    };

    // `layout` and `random` (which deals every draw) must outlive this object. The first draw is
    // dealt at once.
    WinnableDeal(const BoardData& layout, int difficulty, int trayCapacity, engine::Random& random,
                 Budget budget);
    WinnableDeal(const BoardData& layout, int difficulty, int trayCapacity, engine::Random& random)
        : WinnableDeal(layout, difficulty, trayCapacity, random, Budget{}) {}

    // Searches for at most `nodes` more; true once done (proved, or the budget spent).
    bool Run(int64_t nodes);
    bool Done() const { return done_; }
    // A draw was proved winnable: Level() is it, and Line() wins it.
    bool Proved() const { return proved_; }
    int Draws() const { return draws_; }
    int64_t Nodes() const { return nodes_; }
    // False when the layout cannot be built at all.
    bool Loaded() const { return loaded_; }

    // The draw standing now: the proved one once proved, else the last one dealt.
    const LevelModel& Level() const { return level_; }
    LevelModel TakeLevel() { return std::move(level_); }
    const std::vector<int>& Line() const { return line_; }

  private:
    void Deal();

    const BoardData& layout_;
    int difficulty_;
    int capacity_;
    engine::Random& random_;
    Budget budget_;
    LevelModel level_;
    std::optional<Solver> solver_;
    std::vector<int> line_;
    int64_t nodes_ = 0;
    int64_t drawStart_ = 0;
    int draws_ = 0;
    bool loaded_ = false;
    bool done_ = false;
    bool proved_ = false;
};

}  // namespace tessera
