#pragma once
// After a loss: the last position of a level's history from which it could still have been won
// without boosters, and the winning picks from there. Positions are tried from the last one
// back, each with a bounded search, so the answer is the latest position proved winnable (a
// later one may only have been too costly to decide). Resumable like the solver; the budget is
// counted in nodes.
#include <cstdint>
#include <optional>
#include <vector>

#include "rules/PlayHistory.h"
#include "rules/Solver.h"

namespace tessera {

class SavingSearch {
  public:
    struct Budget {
        int64_t nodesPerStep = 40'000;  // as much as a deal's draw gets
        int64_t nodes = 400'000;
    };

    // `history` must outlive the search and stay unchanged meanwhile.
    SavingSearch(const PlayHistory& history, Budget budget);
    explicit SavingSearch(const PlayHistory& history) : SavingSearch(history, Budget{}) {}

    // Searches for at most `nodes` more; true once done.
    bool Run(int64_t nodes);
    bool Done() const { return done_; }
    // The position found, or -1 when none was proved winnable.
    int Step() const { return found_; }
    const std::vector<int>& Line() const { return line_; }

  private:
    void Next();

    const PlayHistory& history_;
    Budget budget_;
    std::optional<Solver> solver_;
    int step_ = 0;
    int found_ = -1;
    std::vector<int> line_;
    int64_t nodes_ = 0;
    int64_t stepStart_ = 0;
    bool done_ = false;
};

}  // namespace tessera
