#pragma once
// The game over screen: a continue for a rewarded video while continues remain, restart, home
// and rate, and "Show me", which fades the screen out while the board replays how the level could
// have been won, then fades it back as it was. Home, "Show me" and the restart button (which comes
// later) share one row that centres whichever are shown, and the row moves up into the continue's
// place when there is no continue, so the screen never shows a gap. Widgets are borrowed from
// the screen's own subtree and linked before the creation step.
#include <functional>

#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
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
    engine::Button* ShowMe = nullptr;
    engine::RectTransform* panel = nullptr;      // grows and shrinks with the continue offer
    engine::RectTransform* buttonRow = nullptr;  // home, show me, restart

    static constexpr float kFadeSeconds = 0.25f;  // the screen stepping aside for "Show me"

    // Once: wires the present buttons.
    void Init() override;

  protected:
    void OnStateChange(UIObjectState state) override;

  private:
    void LayOut(bool canContinue);
    void StartShowMe();

    engine::TweenHandle restartReveal;
    float rowY_ = 0, reviveY_ = 0, panelHeight_ = 0;  // as authored
};

}  // namespace tessera
