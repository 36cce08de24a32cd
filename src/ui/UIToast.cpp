/*
 * Takes its content on Init and gives itself back to the pool on HideComplete, so toatType and
 * showText must be set before Init.
 */
#include "ui/UIToast.h"

#include "scene/PoolExtention.h"

namespace tessera {

void UIToast::OnStateChange(UIObjectState state) {
    UIBase::OnStateChange(state);
    if (state == UIObjectState::Init) {
        const auto index = static_cast<size_t>(toatType);
        // A type past the end of iconSprites gets an empty icon.
        if (icon) icon->emoji = index < iconSprites.size() ? iconSprites[index] : std::string();
        if (toastText) toastText->text = showText;
    } else if (state == UIObjectState::HideComplete) {
        PoolExtention::GCObject(this);
    }
}

}  // namespace tessera
