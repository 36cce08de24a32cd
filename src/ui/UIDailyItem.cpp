/*
 * Fills one daily reward cell and pays its item out on collection. SetData stores the item and
 * display state that GetReward later reads, so a cell has to be filled before it can pay.
 * GetReward lets DailyRewardManager decide first, and the cell's look, the notice and the booster
 * counts change only after it agrees.
 */
#include "ui/UIDailyItem.h"

#include <string>

#include "core/NoticeType.h"
#include "core/ResponseType.h"
#include "data/ConfigStatistic.h"
#include "data/DailyRewardManager.h"
#include "engine/ui/UIFields.h"
#include "ui/UIManager.h"

namespace tessera {

namespace {

// Resets the emoji, file and gradient first, because a cell can be filled again and would
// otherwise keep parts of its earlier picture. For "#112233 #445566" the space is at index 7, so
// the top colour is characters 0 to 6 and the bottom one starts at 8. If only the top parses, the
// image stays plain in that colour.
void ShowPicture(engine::Image& image, const Sprite& picture) {
    image.emoji.clear();
    image.textureFile.clear();
    image.gradient = false;
    if (!picture.empty() && picture.front() == '#') {
        const size_t space = picture.find(' ');
        const auto top = engine::UIFields::ParseColour(picture.substr(0, space));
        if (top) image.color = *top;
        // With a single colour, npos + 1 would wrap to 0 and the same text would be parsed again
        // as the bottom colour.
        if (space == std::string::npos) return;
        const auto bottom = engine::UIFields::ParseColour(picture.substr(space + 1));
        if (top && bottom) {
            image.gradient = true;
            image.gradientTop = *top;
            image.gradientBottom = *bottom;
            image.color = {1, 1, 1, 1};
        }
        return;
    }
    image.color = {1, 1, 1, 1};
    if (IsFilePicture(picture))
        image.textureFile = picture;
    else
        image.emoji = picture;
}

void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void UIDailyItem::SetData(const DailyItemData& p, const Sprite& bg, int stt) {
    data = p;
    stt_ = stt;
    if (dayText) dayText->text = p.name;
    if (amountText) amountText->text = std::to_string(p.Amount);
    if (icon) ShowPicture(*icon, p.sprite);
    if (background) ShowPicture(*background, bg);
    // The tick and the next-day mark overlap on purpose: today's collected cell shows both, a past
    // one only the tick, and a future one neither.
    SetShown(clearImage, stt == kPast || stt == kTodayCollected);
    SetShown(nextDay, stt == kToday || stt == kTodayCollected);
    if (clamp) clamp->interactable = stt == kToday;
}

void UIDailyItem::GetReward() {
    // A second press in the same frame, or a popup left open while the reward was taken
    // elsewhere, must not pay again.
    if (stt_ != kToday || !DailyRewardManager::CanCollectToday()) return;
    // A refusal leaves the cell as it was, still in kToday and pressable.
    if (!DailyRewardManager::GetReward(data)) return;
    stt_ = kTodayCollected;
    if (clamp) clamp->interactable = false;
    SetShown(clearImage, true);
    if (burst) burst->Play();

    const int amount = data.Amount;
    const std::string description = "Getx" + std::to_string(amount);
    switch (data.type) {
        case ItemType::Undo:
            UIManager::ShowNotice(NoticeType::Item1, ResponseType::Confirm, "Success!",
                                  description);
            ConfigStatistic::SetUndo(ConfigStatistic::Sum(ConfigStatistic::Undo(), amount));
            break;
        case ItemType::Refresh:
            UIManager::ShowNotice(NoticeType::Item2, ResponseType::Confirm, "Success!",
                                  description);
            ConfigStatistic::SetRefresh(ConfigStatistic::Sum(ConfigStatistic::Refresh(), amount));
            break;
        case ItemType::Hint:
            UIManager::ShowNotice(NoticeType::Item3, ResponseType::Confirm, "Success!",
                                  description);
            ConfigStatistic::SetHint(ConfigStatistic::Sum(ConfigStatistic::Hint(), amount));
            break;
        // The pack pays the full amount to each booster: an amount of 2 adds 2 hints, 2 refreshes
        // and 2 undos, while the notice reads "Getx2".
        case ItemType::Pack3:
            UIManager::ShowNotice(NoticeType::Item4, ResponseType::Confirm, "Success!",
                                  description);
            ConfigStatistic::SetHint(ConfigStatistic::Sum(ConfigStatistic::Hint(), amount));
            ConfigStatistic::SetRefresh(ConfigStatistic::Sum(ConfigStatistic::Refresh(), amount));
            ConfigStatistic::SetUndo(ConfigStatistic::Sum(ConfigStatistic::Undo(), amount));
            break;
        case ItemType::None:
        case ItemType::Coin:
            break;
    }
}

}  // namespace tessera
