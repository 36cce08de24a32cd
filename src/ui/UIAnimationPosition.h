#pragma once
// Moves a UI node's anchored position from wherever it is to `targetValue`. Without a rectangle
// set it moves the one on its own node.
#include "engine/core/Easing.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIAnimation.h"

namespace tessera {

class UIAnimationPosition : public UIAnimation<engine::Vec2> {
  public:
    engine::RectTransform* mRectTransform = nullptr;
    engine::Ease ease = engine::kDefaultEase;
    engine::TweenHandle tween;

    // Authoring helpers: capture, reset or jump to the two ends; CancelTween stops any move.
    void SetStartPosition();
    void SetTargetPosition();
    void ResetStartPosition() { startValue = {}; }
    void ResetTargetPosition() { targetValue = {}; }
    void SwitchToStart();
    void SwitchToTarget();
    void CancelTween();

  protected:
    void DoAnimateAction() override;

  private:
    engine::RectTransform* Rect();
};

}  // namespace tessera
