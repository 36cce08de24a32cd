#pragma once
// The game over screen: a continue for a rewarded video while continues remain, restart, home
// and rate. Widgets are borrowed from the screen's own subtree and linked before the creation
// step.
#include <functional>

#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIBase.h"

namespace tessera {

class UIGameOver : public UIBase {
  public:
    UIGameOver() = default;
    // `link` fills the widget fields before the creation step.
    explicit UIGameOver(const std::function<void(UIGameOver&)>& link) { link(*this); }

    engine::Button* Restart = nullptr;
    engine::Button* homeBtn = nullptr;
    engine::Button* WatchVideo = nullptr;
    engine::Button* Rate = nullptr;
    engine::Text* textContinue = nullptr;

    // Once: wires the present buttons.
    void Init() override;

  protected:
    void OnStateChange(UIObjectState state) override;

  private:
    engine::TweenHandle restartReveal;
};

}  // namespace tessera
