#include "rules/LevelModel.h"

namespace tessera {

bool LevelModel::Load(const BoardLayout& layout, int difficulty, engine::Random& random) {
    tray_.Reset();
    result_ = LevelResult::Playing;
    triplesCleared_ = 0;
    return board_.Build(layout, difficulty, random);
}

PickResult LevelModel::Pick(int tile, bool isForce) {
    const ModelTile& t = board_.Tile(tile);
    if (t.place != TilePlace::Board) return PickResult::Refused;
    if (board_.IsLock(tile) && !isForce) return PickResult::Locked;
    if (!tray_.AddTile(tile, t.id)) return PickResult::Refused;
    board_.Remove(tile, TilePlace::Tray);
    return PickResult::Added;
}

void LevelModel::SettleTray() {
    const TrayModel::Settled settled = tray_.Settle();
    for (int tile : settled.clearedTiles) board_.Clear(tile);
    for (size_t i = 0; i < settled.cleared.size(); ++i) {
        ++triplesCleared_;
        if (settled.trayCountAfter[i] == 0 && board_.BoardList().empty())
            result_ = LevelResult::Won;
    }
    if (settled.full && result_ == LevelResult::Playing) result_ = LevelResult::Lost;
}

PickResult LevelModel::PickTile(int tile, bool isForce) {
    if (result_ != LevelResult::Playing) return PickResult::Refused;
    const PickResult picked = Pick(tile, isForce);
    if (picked == PickResult::Added) SettleTray();
    return picked;
}

bool LevelModel::Hint() {
    if (result_ != LevelResult::Playing || board_.BoardList().empty()) return false;
    int chosen = -1;
    if (tray_.Count() == 0) {
        while (chosen < 0 && board_.maxBoardIndex >= 0) {
            for (int tile : board_.BoardList()) {
                if (board_.Tile(tile).boardIndex == board_.maxBoardIndex) {
                    chosen = tile;
                    break;
                }
            }
            if (chosen < 0) --board_.maxBoardIndex;
        }
    } else {
        chosen = tray_.Tiles().front().tile;
    }
    if (chosen >= 0) {
        if (board_.Tile(chosen).place == TilePlace::Board) Pick(chosen, true);
        const int id = board_.Tile(chosen).id;
        for (int pass = 0; pass < 2; ++pass) {
            for (int tile : board_.BoardList()) {
                if (board_.Tile(tile).id == id) {
                    Pick(tile, true);
                    break;
                }
            }
        }
    }
    // The hint's tiles fly together: the tray settles once all of them have landed.
    SettleTray();
    return true;
}

bool LevelModel::UndoOne() {
    const std::optional<TrayModel::Slot> slot = tray_.Undo();
    if (!slot) return false;
    board_.Append(slot->tile);
    return true;
}

bool LevelModel::Undo() {
    if (result_ != LevelResult::Playing) return false;
    return UndoOne();
}

bool LevelModel::SwapTiles(engine::Random& random) {
    if (result_ != LevelResult::Playing) return false;
    return board_.SwapTiles(random);
}

void LevelModel::Continue() {
    if (result_ != LevelResult::Lost) return;
    for (int i = 0; i < 4; ++i) UndoOne();
    result_ = LevelResult::Playing;
}

}  // namespace tessera
