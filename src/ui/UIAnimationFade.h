#pragma once
// Fades a UI subtree through its opacity group. Without a group set it uses the one on the
// element's node.
#include "engine/ui/CanvasGroup.h"
#include "ui/UIAnimation.h"

namespace tessera {

class UIAnimationFade : public UIAnimation<float> {
  public:
    engine::CanvasGroup* canvasGroup = nullptr;

  protected:
    void OnInit() override;
    void DoAnimateAction() override;

  private:
    engine::CanvasGroup* Group();
};

}  // namespace tessera
