/*
 * Walks a history backwards, giving each position its own solver until one is proved won or the
 * budget ends. Next moves to the earlier position and marks where its node count starts; Run feeds
 * the solver and decides whether to stay, move on or stop.
 */
#include "rules/SavingSearch.h"

#include <algorithm>

namespace tessera {

SavingSearch::SavingSearch(const PlayHistory& history, Budget budget)
    : history_(history), budget_(budget), step_(history.Steps()) {
    Next();
}

void SavingSearch::Next() {
    solver_.reset();
    if (--step_ < 0) {
        done_ = true;
        return;
    }
    stepStart_ = nodes_;
    solver_.emplace(history_.PositionAt(step_));
}

bool SavingSearch::Run(int64_t nodes) {
    while (!done_ && nodes > 0) {
        // The solver gets the smallest of three limits. With 1000 nodes asked and 300 left for
        // this step, it runs 300 and Next follows unless it wins.
        const int64_t stepLeft = budget_.nodesPerStep - (nodes_ - stepStart_);
        const int64_t before = solver_->Nodes();
        const Solver::Verdict verdict =
            solver_->Run(std::min({nodes, stepLeft, budget_.nodes - nodes_}));
        // Every look counts, so positions decided without a pick cannot stall the loop.
        const int64_t spent = std::max<int64_t>(1, solver_->Nodes() - before);
        nodes_ += spent;
        nodes -= spent;
        if (verdict == Solver::Verdict::Won) {
            found_ = step_;
            line_ = solver_->Line();
            done_ = true;
        } else if (nodes_ >= budget_.nodes) {
            done_ = true;
        } else if (verdict == Solver::Verdict::Lost ||
                   nodes_ - stepStart_ >= budget_.nodesPerStep) {
            Next();
        }
    }
    if (done_) solver_.reset();
    return done_;
}

}  // namespace tessera
