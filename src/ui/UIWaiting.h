#pragma once
// The waiting overlay: a dim over everything and an icon turning 36 degrees every 0.1 s of real
// time while it shows. The turning loop is made once and paused while hidden.
#include "engine/core/Tween.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIBase.h"

namespace tessera {

class UIWaiting : public UIBase {
  public:
    engine::RectTransform* iconRect = nullptr;
    engine::TweenHandle Tween;

    void AnimateIcon();
    void StopAnimate();

  protected:
    void OnStateChange(UIObjectState state) override;
};

}  // namespace tessera
