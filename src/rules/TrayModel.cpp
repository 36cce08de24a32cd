/*
 * Keeps two lists in step: `tiles_`, the slots with equal pictures side by side, and `stack_`, the
 * same tiles by arrival. AddTile writes to both, while ClearStep and Undo remove from both, so a
 * tile found in one is also in the other and the lookups by tile rely on that. Settle repeats
 * ClearStep until a step clears nothing.
 */
#include "rules/TrayModel.h"

#include <algorithm>

namespace tessera {

bool TrayModel::Contains(int tile) const {
    return std::any_of(tiles_.begin(), tiles_.end(), [&](const Slot& s) { return s.tile == tile; });
}

// In a row of pictures 5 5 8, picture 5 gives 2, where the 8 ends its run; picture 8 runs to the
// end and gives 3, equal to Count(), which AddTile turns into a push_back.
int TrayModel::GetTileIDIndex(int id) const {
    int a = -1;
    for (size_t i = 0; i < tiles_.size(); ++i) {
        if (tiles_[i].id == id)
            a = static_cast<int>(i);
        else if (a >= 0)
            return a + 1;
    }
    return a >= 0 ? a + 1 : -1;
}

bool TrayModel::AddTile(int tile, int id) {
    if (Count() >= capacity_ || Contains(tile)) return false;
    const int index = GetTileIDIndex(id);
    if (index < 0 || index == Count())
        tiles_.push_back({tile, id});
    else
        tiles_.insert(tiles_.begin() + index, Slot{tile, id});
    stack_.push_back(tile);
    return true;
}

TrayModel::Step TrayModel::ClearStep(const Moving& moving) {
    Step step;
    if (tiles_.size() <= 2) return step;
    size_t runStart = 0;
    for (size_t j = 1; j < tiles_.size(); ++j) {
        if (tiles_[j].id != tiles_[runStart].id) {
            runStart = j;
            continue;
        }
        // The first tile of a run is never waited for; a later one still flying is.
        if (moving && moving(tiles_[j].tile)) return step;
        // The run spans `runStart` to `j`: with 1 and 3 it is three long, and slots 1 to 3 go.
        if (j - runStart + 1 < 3) continue;
        step.kind = Step::Kind::Cleared;
        step.id = tiles_[runStart].id;
        for (size_t k = 0; k < 3; ++k) {
            const int tile = tiles_[runStart + k].tile;
            // Cleared tiles may lie anywhere in the arrival order; the rest keep theirs, so Undo
            // cannot bring back a cleared tile.
            stack_.erase(std::find(stack_.begin(), stack_.end(), tile));
            step.tiles[k] = tile;
        }
        tiles_.erase(tiles_.begin() + static_cast<std::ptrdiff_t>(runStart),
                     tiles_.begin() + static_cast<std::ptrdiff_t>(j) + 1);
        step.countAfter = Count();
        return step;
    }
    if (Count() == capacity_) step.kind = Step::Kind::Full;
    return step;
}

TrayModel::Settled TrayModel::Settle() {
    Settled result;
    for (;;) {
        const Step step = ClearStep();
        // Full also ends the loop, so it can only come from the last step.
        if (step.kind == Step::Kind::Full) result.full = true;
        if (step.kind != Step::Kind::Cleared) break;
        result.cleared.push_back(step.id);
        result.trayCountAfter.push_back(step.countAfter);
        result.clearedTiles.insert(result.clearedTiles.end(), step.tiles.begin(), step.tiles.end());
    }
    return result;
}

std::optional<TrayModel::Slot> TrayModel::Undo() {
    if (stack_.empty()) return std::nullopt;
    const int tile = stack_.back();
    stack_.pop_back();
    const auto at =
        std::find_if(tiles_.begin(), tiles_.end(), [&](const Slot& s) { return s.tile == tile; });
    const Slot slot = *at;
    tiles_.erase(at);
    return slot;
}

void TrayModel::Reset() {
    tiles_.clear();
    stack_.clear();
}

}  // namespace tessera
