/*
 * Ties the icon's turning loop to the overlay's show and hide states through one tween handle.
 */
#include "ui/UIWaiting.h"

#include "engine/Engine.h"

namespace tessera {

void UIWaiting::OnStateChange(UIObjectState state) {
    UIBase::OnStateChange(state);
    if (state == UIObjectState::Show)
        AnimateIcon();
    else if (state == UIObjectState::Hide || state == UIObjectState::HideComplete)
        StopAnimate();
}

void UIWaiting::AnimateIcon() {
    auto& tweens = GetEngine().tweens;
    // A tween paused by StopAnimate is resumed here; making another would turn the icon twice as
    // fast.
    if (tweens.IsActive(Tween)) {
        tweens.Play(Tween);
        return;
    }
    Tween = tweens
                .DelayedCall(
                    0.1,
                    [this] {
                        if (!iconRect) return;
                        engine::Vec3& angles = iconRect->GetNode().localEulerAngles;
                        // Ten steps of 36 degrees make one full turn a second.
                        angles = {angles.x, angles.y, angles.z - 36};
                    },
                    /*ignoreTimeScale=*/true)
                .SetLoops(-1)
                .SetTarget(*this);
}

void UIWaiting::StopAnimate() {
    GetEngine().tweens.Pause(Tween);
}

}  // namespace tessera
