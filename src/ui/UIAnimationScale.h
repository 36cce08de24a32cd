#pragma once
// Scales a UI node from `startValue` (set at once) to `targetValue` with easing `ease` (out-back
// gives popups their slight overshoot). Without a rectangle set it scales its own node.
#include "engine/core/Easing.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIAnimation.h"

namespace tessera {

class UIAnimationScale : public UIAnimation<engine::Vec3> {
  public:
    engine::RectTransform* mRectTransform = nullptr;
    engine::Ease ease = engine::kDefaultEase;

  protected:
    void DoAnimateAction() override;
};

}  // namespace tessera
