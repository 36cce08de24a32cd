/*
 * Lays the reward calendar out around today's index and lets one button collect today's cell. Each
 * show asks the reward manager for the day, stores it, and gives the present cells their data,
 * background and state. The button then works on that stored index, while its visibility comes
 * from the cell's own state.
 */
#include "ui/UIPopupDailyReward.h"

#include "data/DailyRewardDatas.h"
#include "data/DailyRewardManager.h"
#include "ui/UIManager.h"

namespace tessera {

void UIPopupDailyReward::Init() {
    UIBase::Init();
    // Each button has its own flag, so a call made before the links are set does no harm and a
    // later one binds what was missing, without doubling a listener.
    if (close && !closeBound_) {
        close->AddListener([] { UIManager::BackPress(); });
        closeBound_ = true;
    }
    if (collectBtn && !collectBound_) {
        collectBtn->AddListener([this] {
            if (UIDailyItem* item = TodayItem()) item->GetReward();
            // Run straight after collecting, so the button need not wait for the next frame to
            // follow the cell.
            ShowCollectState();
        });
        collectBound_ = true;
    }
}

void UIPopupDailyReward::OnStateChange(UIObjectState state) {
    UIBase::OnStateChange(state);
    if (state == UIObjectState::Show) SetItemSprites();
}

void UIPopupDailyReward::SetItemSprites() {
    bool collected = false;
    const int t = DailyRewardManager::GetTodayDay(collected);
    today_ = t;
    constexpr int kRow = DailyRewardDatas::kRowLength;
    for (int row = 0; row < DailyRewardDatas::kCellCount / kRow; ++row) {
        for (int column = 0; column < kRow; ++column) {
            const int idx = kRow * row + column;
            // A short list or a gap in it just leaves those cells out.
            if (static_cast<size_t>(idx) >= items.size() || !items[static_cast<size_t>(idx)])
                continue;
            // With t = 9, cell 8 is past, 9 is today's and 10 is future. Cell 13 (row 1, column 6)
            // gets the second background.
            const int stt = idx == t
                                ? (collected ? UIDailyItem::kTodayCollected : UIDailyItem::kToday)
                                : (idx > t ? UIDailyItem::kFuture : UIDailyItem::kPast);
            const Sprite& background = spritesItemBackground[column == kRow - 1 ? 1 : 0];
            items[static_cast<size_t>(idx)]->SetData(DailyRewardManager::GetDailyData(idx),
                                                     background, stt);
        }
    }
    ShowCollectState();
}

UIDailyItem* UIPopupDailyReward::TodayItem() const {
    // Before the first refresh the index is -1, which gives null.
    if (today_ < 0 || static_cast<size_t>(today_) >= items.size()) return nullptr;
    return items[static_cast<size_t>(today_)];
}

// A cell pressed directly changes what the button offers, so it follows the cell each frame.
void UIPopupDailyReward::Update() {
    ShowCollectState();
}

void UIPopupDailyReward::ShowCollectState() {
    const UIDailyItem* item = TodayItem();
    // With no cell for today the note shows instead of the button.
    const bool collectable = item && item->Stt() == UIDailyItem::kToday;
    if (collectBtn) collectBtn->GetNode().SetActive(collectable);
    if (collectedNote) collectedNote->SetActive(!collectable);
}

}  // namespace tessera
