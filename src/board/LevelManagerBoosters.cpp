/*
 * Runs the three boosters in two layers: a static entry admits the press and settles the payment,
 * and a member method does the work and reports whether it ran. The rules change first, and the
 * tiles are then moved to match them. The boosters share isDoAcction and busyToken_: a running
 * booster raises the flag, takes a new token and hands that token to a delayed Settle, timed for
 * when its tiles land.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/LevelManager.h"
#include "board/Tile.h"
#include "board/TileTray.h"
#include "core/GameManager.h"
#include "core/NoticeType.h"
#include "data/ConfigStatistic.h"
#include "engine/Engine.h"
#include "services/SoundManager.h"
#include "ui/UIManager.h"

namespace tessera {

namespace {
// Runs the booster when its stock allows and pays one when it ran; with an empty stock offers
// a rewarded video for one more instead.
template <class Use>
bool UseWithStock(int (*stock)(), void (*setStock)(int), NoticeType offer, Use use) {
    auto* self = LevelManager::Instance();
    if (!self || GameManager::State() != GameState::Play) return false;
    if (stock() > 0) {
        // Payment follows the booster's own answer, so a refused one costs nothing: a stock of 3
        // becomes 2 only after use returned true.
        const bool ran = use(*self);
        if (ran) setStock(stock() - 1);
        return ran;
    }
    // The reward only raises the stock; the booster itself waits for another press, hence the
    // false below. The callback captures just the two function pointers, so it does not depend on
    // this controller still existing.
    UIManager::ShowVideoPopup(
        offer, "Get More", "Watch a video and get rewards",
        [stock, setStock] { setStock(ConfigStatistic::Sum(stock(), 1)); }, 1);
    return false;
}
}  // namespace

bool LevelManager::UseHint() {
    return UseWithStock(&ConfigStatistic::Hint, &ConfigStatistic::SetHint, NoticeType::Item3,
                        [](LevelManager& self) { return self.Hint(); });
}

bool LevelManager::UseUndo() {
    return UseWithStock(&ConfigStatistic::Undo, &ConfigStatistic::SetUndo, NoticeType::Item1,
                        [](LevelManager& self) { return self.Undo(false); });
}

bool LevelManager::UseRefresh() {
    return UseWithStock(&ConfigStatistic::Refresh, &ConfigStatistic::SetRefresh, NoticeType::Item2,
                        [](LevelManager& self) { return self.SwapTiles(); });
}

bool LevelManager::Hint() {
    if (isDoAcction) return false;
    // No picks means leaving before the sound, the flag and the token, so there is no busy state
    // to release.
    std::optional<std::vector<LevelModel::Pick>> picks = rules_.Hint();
    if (!picks) return false;
    SoundManager::Play("hint");
    isDoAcction = true;
    const int token = ++busyToken_;
    maxBoardIndex = rules_.Board().maxBoardIndex;
    // Each forced pick as a tap would show it, its flight and the covering after it, under the
    // hint's one sound.
    TileTray* t = tray.Get();
    for (const LevelModel::Pick& pick : *picks) {
        Tile* tile = TileOf(pick.tile);
        if (tile && t && pick.result == PickResult::Added) t->AddTile(tile);
        UpdateLockTiles();
    }
    AfterRealtime(TrayMoveDuration(), [this, token] { Settle(token); });
    return true;
}

void LevelManager::ReturnToBoard(Tile* tile) {
    if (!tile) return;
    // The new parent comes first because boardLocalPosition is local to boardParent. The tile
    // stays raised for the flight, and the end of MoveLocal lowers it.
    if (boardParent) tile->Tf->SetParent(boardParent, true);
    tile->SetOrderInLayer(boardOrderInLayer);
    tile->Raise();
    tile->MoveLocal(tile->boardLocalPosition, TrayMoveDuration(), {});
    tile->onTray = false;
}

bool LevelManager::Undo(bool isForce) {
    if (isDoAcction && !isForce) return false;
    SoundManager::Play("undo");
    isDoAcction = true;

    TileTray* t = tray.Get();
    Tile* back = t ? t->Undo() : nullptr;
    ReturnToBoard(back);
    // A forced undo runs under its caller's busy flag, which the caller releases.
    if (isForce) return back != nullptr;
    const int token = ++busyToken_;
    // Runs even when no tile came back, since the busy flag was raised above and Settle has to
    // release it.
    AfterRealtime(TrayMoveDuration(), [this, token] { Settle(token); });
    return back != nullptr;
}

bool LevelManager::SwapTiles() {
    if (isDoAcction) return false;
    SoundManager::Play("shuffle");
    if (rules_.Board().BoardList().empty()) return false;
    isDoAcction = true;
    const int token = ++busyToken_;

    // From here the rules already hold the new arrangement, so each view below reads its own new
    // place by index rather than trading places with its partner.
    const std::vector<std::pair<int, int>> pairs = rules_.SwapTiles(GetEngine().random);
    history.Arranged(rules_);
    for (const auto& [a, b] : pairs) {
        for (int index : {b, a}) {
            Tile* tile = TileOf(index);
            if (!tile) continue;
            const ModelTile& place = rules_.Board().Tile(index);
            tile->boardIndex = place.boardIndex;
            // Stored as well as flown to, because a later undo sends the tile back to
            // boardLocalPosition.
            tile->boardLocalPosition = {place.x, place.y, place.z};
            tile->MoveLocal(tile->boardLocalPosition, tileSwapDuration, {});
        }
    }
    AfterRealtime(tileSwapDuration, [this, token] { Settle(token); });
    return !pairs.empty();
}

}  // namespace tessera
