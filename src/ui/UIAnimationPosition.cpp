/*
 * Tweens an anchored position from its current value to the target, keyed on the rectangle so a
 * later move or CancelTween can stop it.
 */
#include "ui/UIAnimationPosition.h"

#include "engine/Engine.h"

namespace tessera {

engine::RectTransform* UIAnimationPosition::Rect() {
    if (!mRectTransform) mRectTransform = GetNode().GetComponent<engine::RectTransform>();
    return mRectTransform;
}

void UIAnimationPosition::SetStartPosition() {
    if (auto* rect = Rect()) startValue = rect->anchoredPosition;
}

void UIAnimationPosition::SetTargetPosition() {
    if (auto* rect = Rect()) targetValue = rect->anchoredPosition;
}

void UIAnimationPosition::SwitchToStart() {
    if (auto* rect = Rect()) rect->anchoredPosition = startValue;
}

void UIAnimationPosition::SwitchToTarget() {
    if (auto* rect = Rect()) rect->anchoredPosition = targetValue;
}

void UIAnimationPosition::CancelTween() {
    // Kills by rectangle, not through `tween`, so it also stops a move another transition started
    // on the same rectangle.
    if (auto* rect = Rect()) GetEngine().tweens.Kill(*rect);
}

void UIAnimationPosition::DoAnimateAction() {
    engine::RectTransform* rect = Rect();
    if (!rect) return;
    CancelTween();
    // No start value is applied, so an interrupted move goes on from where it stopped: halted at x
    // 30, a move to 100 begins at 30.
    tween = GetEngine()
                .tweens
                .To([rect] { return rect->anchoredPosition; },
                    [rect](engine::Vec2 p) { rect->anchoredPosition = p; }, targetValue, Duration(),
                    *rect)
                .SetEase(ease)
                .SetUpdate(true);
}

}  // namespace tessera
