/*
 * Replays a short pop on each combo the tray reports: alpha goes up, holds and falls while the
 * badge slides to its authored place. A new combo kills the running tweens and starts over.
 */
#include "ui/UIComboPop.h"

#include <string>

#include "board/TileTray.h"
#include "data/GameOptions.h"
#include "engine/Engine.h"

namespace tessera {

namespace {
constexpr double kAppear = 0.18;
constexpr double kFade = 0.3;
}  // namespace

void UIComboPop::Awake() {
    comboSubscription_ = TileTray::OnCombo.Subscribe([this](int count) { Show(count); });
}

void UIComboPop::Show(int count) {
    if (!GameOptions::IsOn(TileTray::kEffectsOption)) return;
    if (text) text->text = "Combo x" + std::to_string(count);
    // The authored place, taken before the first rise moves it.
    if (!rect_ && (rect_ = GetNode().GetComponent<engine::RectTransform>()))
        rest_ = rect_->anchoredPosition;
    auto& tweens = GetEngine().tweens;
    if (group) {
        engine::CanvasGroup* g = group;
        tweens.Kill(*g);
        g->alpha = 0;
        tweens.To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 1.0f, kAppear, *g)
            .OnComplete([this, g, &tweens] {
                // Targets the same group, so the Kill above also stops a waiting fade. With the
                // default hold the badge lasts 0.18 + 0.6 + 0.3 = 1.08 seconds.
                tweens.To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f, kFade, *g)
                    .SetDelay(hold);
            });
    }
    if (rect_) {
        engine::RectTransform* r = rect_;
        tweens.Kill(*r);
        // Starts off by `rise`: with the default 40, a resting y of 100 begins at 140 and settles
        // at 100.
        r->anchoredPosition = {rest_.x, rest_.y + rise};
        tweens
            .To([r] { return r->anchoredPosition; },
                [r](engine::Vec2 p) { r->anchoredPosition = p; }, rest_, kAppear, *r)
            .SetEase(engine::Ease::OutBack);
    }
}

}  // namespace tessera
