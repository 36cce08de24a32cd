#include "board/GameBot.h"

#include <algorithm>

#include "board/LevelManager.h"
#include "board/Tile.h"
#include "board/TileTray.h"
#include "data/ConfigStatistic.h"

namespace tessera {

void GameBot::Fill(const LevelManager& levels) {
    const std::vector<Tile*>& tiles = levels.tiles;
    view_.Clear();
    if (const TileTray* tray = levels.tray.Get()) {
        view_.trayCapacity = tray->trayCapacity;
        for (const Tile* tile : tray->tiles) view_.tray.push_back(tile->ID());
    }
    entries_.resize(tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i)
        entries_[i] = {tiles[i]->boardLocalPosition.x, tiles[i]->boardLocalPosition.y,
                       tiles[i]->boardIndex};
    grid_.SoleCovers(entries_, soleCover_);
    // The tiles each free tile alone covers, grouped by that tile, board-list order kept.
    order_.clear();
    for (size_t i = 0; i < tiles.size(); ++i)
        if (soleCover_[i] >= 0) order_.push_back(static_cast<int>(i));
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        return soleCover_[static_cast<size_t>(a)] < soleCover_[static_cast<size_t>(b)];
    });
    auto next = order_.begin();
    for (size_t i = 0; i < tiles.size(); ++i) {
        const int tile = static_cast<int>(i);
        while (next != order_.end() && soleCover_[static_cast<size_t>(*next)] < tile) ++next;
        if (tiles[i]->isLock()) continue;
        view_.AddFree(tile, tiles[i]->ID());
        for (; next != order_.end() && soleCover_[static_cast<size_t>(*next)] == tile; ++next)
            view_.AddUncovered(tiles[static_cast<size_t>(*next)]->ID());
    }
}

GameBot::Move GameBot::Next(const LevelManager& levels, bool boosters) {
    Fill(levels);
    const GreedyChoice::Choice choice = choice_.Choose(view_, random_);
    if (choice.stuck && boosters) {
        if (ConfigStatistic::Hint() > 0 && GreedyChoice::HintFits(view_)) return {Action::Hint};
        if (ConfigStatistic::Refresh() > 0 && levels.tiles.size() > 1)
            return {Action::Refresh};
        if (ConfigStatistic::Undo() > 0 && !view_.tray.empty()) return {Action::Undo};
    }
    if (choice.tile < 0) return {};
    return {Action::Pick, levels.tiles[static_cast<size_t>(choice.tile)]};
}

}  // namespace tessera
