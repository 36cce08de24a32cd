/*
 * Records a level before its picks and rebuilds any recorded position later. Start clears the
 * record and copies the board, Arranged adds another copy, and BeforePick stores the board and
 * tray lists with the index of the newest copy. Without a copy BeforePick records nothing. TilesAt
 * and PositionAt join a step to its copy.
 */
#include "rules/PlayHistory.h"

namespace tessera {

void PlayHistory::Start(const LevelModel& level) {
    Clear();
    capacity_ = level.Tray().Capacity();
    arrangements_.push_back(level.Board());
}

void PlayHistory::Arranged(const LevelModel& level) {
    arrangements_.push_back(level.Board());
}

void PlayHistory::BeforePick(const LevelModel& level, int tile) {
    if (arrangements_.empty()) return;
    steps_.push_back({level.Board().BoardList(), level.Tray().Tiles(),
                      static_cast<int>(arrangements_.size()) - 1, tile});
}

void PlayHistory::Clear() {
    arrangements_.clear();
    steps_.clear();
}

const std::vector<ModelTile>& PlayHistory::TilesAt(int step) const {
    return arrangements_[static_cast<size_t>(At(step).arrangement)].Tiles();
}

Solver::Position PlayHistory::PositionAt(int step) const {
    const Step& s = At(step);
    const BoardModel& places = arrangements_[static_cast<size_t>(s.arrangement)];
    Solver::Position position;
    position.capacity = capacity_;
    std::vector<uint8_t> onBoard(places.Tiles().size(), 0);
    for (int tile : s.board) onBoard[static_cast<size_t>(tile)] = 1;
    for (int tile : s.board) {
        Solver::Position::BoardTile entry{tile, places.Tile(tile).id, {}};
        // The copy dates from the deal or the last refresh, so its covers may name tiles picked
        // since; those are left out.
        for (int under : places.Covers(tile))
            if (onBoard[static_cast<size_t>(under)]) entry.covers.push_back(under);
        position.board.push_back(std::move(entry));
    }
    for (const TrayModel::Slot& slot : s.tray) position.tray.push_back(slot.id);
    return position;
}

}  // namespace tessera
