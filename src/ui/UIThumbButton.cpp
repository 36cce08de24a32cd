/*
 * Passes settings on to the linked parts; a call for a part that is null does nothing, so a layout
 * may leave out its badge or label. The mark and the badge have no flag of their own: their
 * getters read the node's active state.
 */
#include "ui/UIThumbButton.h"

#include "data/GDataItem.h"
#include "engine/Engine.h"

namespace tessera {

void UIThumbButton::Awake() {
    rectTransform = GetNode().GetComponent<engine::RectTransform>();
}

void UIThumbButton::SetImage(const std::string& sprite) {
    if (!image) return;
    if (IsFilePicture(sprite)) {
        // Resolved here: the UI's textures take file names as paths, not as asset names.
        image->textureFile = (GetEngine().resources.Root() / sprite).string();
        image->emoji.clear();
    } else {
        image->emoji = sprite;
        image->textureFile.clear();
    }
}

void UIThumbButton::SetActive(bool b) {
    // Inverted: deactive is the overlay, so an available item switches it off.
    if (deactive) deactive->SetActive(!b);
}

void UIThumbButton::SetSelect(bool b) {
    if (select) select->SetActive(b);
}

void UIThumbButton::SetBadge(bool b) {
    if (badge) badge->SetActive(b);
}

bool UIThumbButton::HasBadge() const {
    return badge && badge->ActiveSelf();
}

bool UIThumbButton::IsSelected() const {
    return select && select->ActiveSelf();
}

void UIThumbButton::SetLabel(const std::string& text) {
    if (label) label->text = text;
}

void UIThumbButton::AddListener(std::function<void()> action) {
    if (!button) return;
    button->AddListener([action = std::move(action)] {
        // Calling an empty std::function would throw.
        if (action) action();
    });
}

}  // namespace tessera
