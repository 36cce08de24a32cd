#include <string>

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
void UseWithStock(int (*stock)(), void (*setStock)(int), NoticeType offer, Use use) {
    auto* self = LevelManager::Instance();
    if (!self || GameManager::State() != GameState::Play) return;
    if (stock() > 0) {
        if (use(*self)) setStock(stock() - 1);
        return;
    }
    UIManager::ShowVideoPopup(
        offer, "Get More", "Watch a video and get rewards",
        [stock, setStock] { setStock(stock() + 1); }, 1);
}
}  // namespace

void LevelManager::UseHint() {
    UseWithStock(&ConfigStatistic::Hint, &ConfigStatistic::SetHint, NoticeType::Item3,
                 [](LevelManager& self) { return self.Hint(); });
}

void LevelManager::UseUndo() {
    UseWithStock(&ConfigStatistic::Undo, &ConfigStatistic::SetUndo, NoticeType::Item1,
                 [](LevelManager& self) { return self.Undo(false); });
}

void LevelManager::UseRefresh() {
    UseWithStock(&ConfigStatistic::Refresh, &ConfigStatistic::SetRefresh, NoticeType::Item2,
                 [](LevelManager& self) { return self.SwapTiles(); });
}

bool LevelManager::Hint() {
    if (isDoAcction || tiles.empty()) return false;
    SoundManager::Play("move");
    isDoAcction = true;
    const int token = ++busyToken_;

    TileTray* t = tray.Get();
    Tile* chosen = nullptr;
    if (!t || t->tiles.empty()) {
        while (!chosen && maxBoardIndex >= 0) {
            for (Tile* tile : tiles)
                if (tile->boardIndex == maxBoardIndex) {
                    chosen = tile;
                    break;
                }
            if (!chosen) --maxBoardIndex;
        }
    } else {
        chosen = t->tiles.front();
    }

    if (chosen) {
        if (!chosen->onTray) PickTile(chosen, true);
        const int id = chosen->ID();
        for (int pass = 0; pass < 2; ++pass) {
            const auto found = std::find_if(tiles.begin(), tiles.end(), [id, chosen](Tile* tile) {
                return tile != chosen && tile->ID() == id;
            });
            if (found == tiles.end()) continue;
            Tile* partner = *found;
            partner->SetisLock(false);
            PickTile(partner, true);
        }
    }
    AfterRealtime(TrayMoveDuration(), [this, token] { Settle(token); });
    return true;
}

bool LevelManager::Undo(bool isForce) {
    if (isDoAcction && !isForce) return false;
    SoundManager::Play("move");
    isDoAcction = true;

    bool result = false;
    TileTray* t = tray.Get();
    if (Tile* tile = t ? t->Undo() : nullptr) {
        tiles.push_back(tile);
        if (boardParent) tile->Tf->SetParent(boardParent, true);
        tile->SetOrderInLayer(boardOrderInLayer);
        tile->MoveLocal(tile->boardLocalPosition, t->tileMoveDuration, {});
        tile->onTray = false;
        result = true;
    }
    // A forced undo runs under its caller's busy flag, which the caller releases.
    if (isForce) return result;
    const int token = ++busyToken_;
    AfterRealtime(TrayMoveDuration(), [this, token] { Settle(token); });
    return result;
}

bool LevelManager::SwapTiles() {
    if (isDoAcction) return false;
    SoundManager::Play("move");
    std::vector<Tile*> work = tiles;
    if (work.empty()) return false;
    isDoAcction = true;
    const int token = ++busyToken_;

    auto& random = GetEngine().random;
    auto take = [&work, &random] {
        const auto index = static_cast<size_t>(random.Range(0, static_cast<int>(work.size())));
        Tile* tile = work[index];
        work.erase(work.begin() + static_cast<std::ptrdiff_t>(index));
        return tile;
    };
    bool result = false;
    while (work.size() > 1) {
        Tile* a = take();
        Tile* b = take();
        std::swap(a->boardIndex, b->boardIndex);
        std::swap(a->boardLocalPosition, b->boardLocalPosition);
        b->MoveLocal(b->boardLocalPosition, tileSwapDuration, {});
        a->MoveLocal(a->boardLocalPosition, tileSwapDuration, {});
        result = true;
    }
    AfterRealtime(tileSwapDuration, [this, token] { Settle(token); });
    return result;
}

}  // namespace tessera
