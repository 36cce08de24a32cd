/*
 * Runs one level by passing tiles between the board and the tray and keeping the result in step
 * with both. Picks and hints go through Take, which moves a tile but never clears; SettleStep then
 * clears triples and is where a win or a loss is set. Undo and Continue share UndoOne, which puts
 * tiles back on the board. Load must come first, as it builds the board and resets the rest.
 */
#include "rules/LevelModel.h"

namespace tessera {

bool LevelModel::Load(const BoardData& layout, int difficulty, engine::Random& random) {
    tray_.Reset();
    result_ = LevelResult::Playing;
    triplesCleared_ = 0;
    return board_.Build(layout, difficulty, random);
}

PickResult LevelModel::Take(int tile, bool isForce) {
    if (tile < 0 || static_cast<size_t>(tile) >= board_.Tiles().size()) return PickResult::Refused;
    const ModelTile& t = board_.Tile(tile);
    if (t.place != TilePlace::Board) return PickResult::Refused;
    if (board_.IsLock(tile) && !isForce) return PickResult::Locked;
    // The tray is asked first because it can refuse; the tile leaves the board only once the tray
    // has taken it.
    if (!tray_.AddTile(tile, t.id)) return PickResult::Refused;
    board_.Remove(tile, TilePlace::Tray);
    return PickResult::Added;
}

PickResult LevelModel::PickTile(int tile, bool isForce) {
    if (result_ != LevelResult::Playing) return PickResult::Refused;
    return Take(tile, isForce);
}

TrayModel::Step LevelModel::SettleStep(const TrayModel::Moving& moving) {
    const TrayModel::Step step = tray_.ClearStep(moving);
    if (step.kind == TrayModel::Step::Kind::Cleared) {
        for (int tile : step.tiles) board_.Clear(tile);
        ++triplesCleared_;
        // The board can be empty while triples still wait in the tray, so a win needs both empty.
        if (step.countAfter == 0 && board_.BoardList().empty()) result_ = LevelResult::Won;
    } else if (step.kind == TrayModel::Step::Kind::Full && result_ == LevelResult::Playing) {
        result_ = LevelResult::Lost;
    }
    return step;
}

void LevelModel::Settle() {
    while (SettleStep().kind == TrayModel::Step::Kind::Cleared) {
    }
}

std::optional<std::vector<LevelModel::Pick>> LevelModel::Hint() {
    if (result_ != LevelResult::Playing || board_.BoardList().empty()) return std::nullopt;
    std::vector<Pick> picks;
    int chosen = -1;
    if (tray_.Count() == 0) {
        // Boards without tiles are skipped by lowering the board's own maxBoardIndex, not a local
        // copy.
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
    if (chosen < 0) return picks;
    if (board_.Tile(chosen).place == TilePlace::Board)
        picks.push_back({chosen, Take(chosen, true)});
    const int id = board_.Tile(chosen).id;
    // Take changes the list being walked, so the loop breaks right after it and the second pass
    // starts again from the front.
    for (int pass = 0; pass < 2; ++pass) {
        for (int tile : board_.BoardList()) {
            if (tile != chosen && board_.Tile(tile).id == id) {
                picks.push_back({tile, Take(tile, true)});
                break;
            }
        }
    }
    return picks;
}

std::optional<int> LevelModel::Undo() {
    if (result_ != LevelResult::Playing) return std::nullopt;
    return UndoOne();
}

std::optional<int> LevelModel::UndoOne() {
    const std::optional<TrayModel::Slot> slot = tray_.Undo();
    if (!slot) return std::nullopt;
    board_.Append(slot->tile);
    return slot->tile;
}

std::vector<std::pair<int, int>> LevelModel::SwapTiles(engine::Random& random) {
    if (result_ != LevelResult::Playing) return {};
    return board_.SwapTiles(random);
}

std::vector<int> LevelModel::Continue() {
    std::vector<int> back;
    if (result_ == LevelResult::Won) return back;
    // Calls UndoOne because Undo refuses once the level is lost. A tray with fewer than four tiles
    // gives back fewer.
    for (int i = 0; i < 4; ++i)
        if (const std::optional<int> tile = UndoOne()) back.push_back(*tile);
    result_ = LevelResult::Playing;
    return back;
}

}  // namespace tessera
