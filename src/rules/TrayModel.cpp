#include "rules/TrayModel.h"

#include <algorithm>

namespace tessera {

bool TrayModel::Contains(int tile) const {
    return std::any_of(tiles_.begin(), tiles_.end(), [&](const Slot& s) { return s.tile == tile; });
}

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

TrayModel::Settled TrayModel::Settle() {
    Settled result;
    bool cleared = true;
    while (cleared && tiles_.size() > 2) {
        cleared = false;
        size_t runStart = 0;
        for (size_t j = 1; j < tiles_.size(); ++j) {
            if (tiles_[j].id != tiles_[runStart].id) {
                runStart = j;
                continue;
            }
            if (j - runStart + 1 < 3) continue;
            const int id = tiles_[runStart].id;
            for (size_t k = runStart; k <= j; ++k) {
                stack_.erase(std::find(stack_.begin(), stack_.end(), tiles_[k].tile));
                result.clearedTiles.push_back(tiles_[k].tile);
            }
            tiles_.erase(tiles_.begin() + static_cast<std::ptrdiff_t>(runStart),
                         tiles_.begin() + static_cast<std::ptrdiff_t>(j) + 1);
            result.cleared.push_back(id);
            result.trayCountAfter.push_back(Count());
            cleared = true;
            break;
        }
        if (!cleared && Count() == capacity_) result.full = true;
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
