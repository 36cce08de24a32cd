#pragma once
// The small "Combo x2" badge over the tray: it pops up when quick successive triples make a
// combo, holds a moment and fades away; it stays away while the match effects are off. It moves and
// fades on game time, so a pause holds it. The node stays active (faded out by its canvas group) so
// it hears every combo.
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tessera {

class UIComboPop : public engine::Component {
  public:
    engine::Text* text = nullptr;          // says "Combo x" and the count
    engine::CanvasGroup* group = nullptr;  // on the badge's own node
    float rise = 40;                       // design pixels it rises while it appears
    float hold = 0.6f;                     // seconds fully shown

    // Shows the badge for combo `count`.
    void Show(int count);

  protected:
    void Awake() override;

  private:
    engine::RectTransform* rect_ = nullptr;
    engine::Vec2 rest_;
    engine::Subscription comboSubscription_;
};

}  // namespace tessera
