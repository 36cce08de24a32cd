#include "ui/UITip.h"

namespace tessera {

void UITip::Say(const std::string& text, const std::string& emoji) {
    if (tipText) tipText->text = text;
    if (icon) icon->emoji = emoji;
    if (shown_) return;
    shown_ = true;
    // A tip follows play closely: a fade that is still running gives way at once.
    Show({}, IsBusy());
}

void UITip::OnStateChange(UIObjectState state) {
    UIBase::OnStateChange(state);
    if (state == UIObjectState::Hide) shown_ = false;
}

void UITip::Close() {
    if (!shown_) return;
    shown_ = false;
    Hide({}, IsBusy());
}

}  // namespace tessera
