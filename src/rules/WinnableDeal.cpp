/*
 * Deals a level, searches it with a solver and deals again when the search fails, over as many Run
 * calls as the caller makes. Deal replaces level and solver together and notes in `drawStart_` the
 * node count from which the draw's own share is measured.
 */
#include "rules/WinnableDeal.h"

#include <algorithm>

namespace tessera {

WinnableDeal::WinnableDeal(const BoardData& layout, int difficulty, int trayCapacity,
                           engine::Random& random, Budget budget)
    : layout_(layout),
      difficulty_(difficulty),
      capacity_(trayCapacity),
      random_(random),
      budget_(budget),
      level_(trayCapacity) {
    Deal();
    done_ = !loaded_;
}

void WinnableDeal::Deal() {
    level_ = LevelModel(capacity_);
    loaded_ = level_.Load(layout_, difficulty_, random_);
    ++draws_;
    drawStart_ = nodes_;
    solver_.reset();
    if (loaded_) solver_.emplace(Solver::Position::Of(level_));
}

bool WinnableDeal::Run(int64_t nodes) {
    while (!done_ && nodes > 0) {
        const int64_t drawLeft = budget_.nodesPerDraw - (nodes_ - drawStart_);
        // With 1000 nodes asked for, 300 left to this draw and 5000 in all, the solver gets 300.
        const int64_t slice = std::min({nodes, drawLeft, budget_.nodes - nodes_});
        const int64_t before = solver_->Nodes();
        const Solver::Verdict verdict = solver_->Run(slice);
        // Every look counts, so a draw decided without a pick cannot stall the loop.
        const int64_t spent = std::max<int64_t>(1, solver_->Nodes() - before);
        nodes_ += spent;
        nodes -= spent;
        if (verdict == Solver::Verdict::Won) {
            line_ = solver_->Line();
            proved_ = done_ = true;
        } else if (nodes_ >= budget_.nodes) {
            done_ = true;
        } else if (verdict == Solver::Verdict::Lost ||
                   nodes_ - drawStart_ >= budget_.nodesPerDraw) {
            Deal();
        }
    }
    if (done_) solver_.reset();
    return done_;
}

}  // namespace tessera
