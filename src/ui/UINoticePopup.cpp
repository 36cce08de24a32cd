/*
 * Fills one pooled notice with its icon, texts and button actions, shows it, and gives it back to
 * the pool when it has finished hiding. The buttons are rewired on every filled Show, since the
 * same object may carry a different notice next time. Closing goes through the manager's back
 * press.
 */
#include "ui/UINoticePopup.h"

#include "engine/Engine.h"
#include "scene/PoolExtention.h"
#include "ui/UIManager.h"

namespace tessera {

void UINoticePopup::Show(NoticeType itemType, ResponseType response, std::string tile,
                         std::string description, std::function<void()> actionYes,
                         std::function<void()> actionNo) {
    if (textTile) textTile->text = std::move(tile);
    if (textDescription) textDescription->text = std::move(description);

    const int iconIndex = static_cast<int>(itemType);
    if (icon) {
        // Value 0 hides the icon quietly; a value past the list hides it and logs. With 5 sprites,
        // values 1 to 4 have an icon.
        const bool known = iconIndex >= 1 && static_cast<size_t>(iconIndex) < sprites.size();
        if (iconIndex >= 1 && !known)
            GetEngine().log.Warning("UINoticePopup: no sprite for notice type " +
                                    std::to_string(iconIndex));
        if (known) icon->emoji = sprites[static_cast<size_t>(iconIndex)];
        icon->GetNode().SetActive(known);
    }

    if (yesBtn) {
        // Without this, actions from an earlier notice would run again.
        yesBtn->RemoveAllListeners();
        yesBtn->AddListener([] { UIManager::BackPress(); });
    }
    if (noBtn) noBtn->RemoveAllListeners();

    if (response == ResponseType::Confirm) {
        // A confirm has one button that only closes, so both actions passed in are dropped.
        if (noBtn) noBtn->GetNode().SetActive(false);
    } else {
        if (yesBtn)
            yesBtn->AddListener([actionYes = std::move(actionYes)] {
                if (actionYes) actionYes();
            });
        if (noBtn) {
            noBtn->GetNode().SetActive(true);
            noBtn->AddListener([actionNo = std::move(actionNo)] {
                if (actionNo) actionNo();
            });
            noBtn->AddListener([] { UIManager::BackPress(); });
        }
    }
    UIBase::Show({}, false);
}

void UINoticePopup::OnStateChange(UIObjectState state) {
    UIBase::OnStateChange(state);
    // Comes last: after this the pool holds the object.
    if (state == UIObjectState::HideComplete) PoolExtention::GCObject(this);
}

}  // namespace tessera
