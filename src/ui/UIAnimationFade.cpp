/*
 * Applies an opacity on entering Init and tweens to another when the bound state arrives, on a
 * canvas group looked up at first need.
 */
#include "ui/UIAnimationFade.h"

#include "engine/Engine.h"

namespace tessera {

engine::CanvasGroup* UIAnimationFade::Group() {
    if (!canvasGroup && uiBase) canvasGroup = uiBase->GetNode().GetComponent<engine::CanvasGroup>();
    return canvasGroup;
}

void UIAnimationFade::OnInit() {
    if (auto* group = Group()) group->alpha = initValue;
}

void UIAnimationFade::DoAnimateAction() {
    engine::CanvasGroup* group = Group();
    if (!group) {
        GetEngine().log.Warning("UIAnimationFade: " + GetNode().Name() + " has no CanvasGroup");
        return;
    }
    auto& tweens = GetEngine().tweens;
    // Ends a fade still running on this group, such as one bound to another state, so it cannot
    // keep writing alpha against the new one.
    tweens.Kill(*group);
    if (useStartValue) group->alpha = startValue;
    const float end = targetValue;
    tweens
        .To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, end,
            Duration(), *group)
        .SetUpdate(true)
        .OnComplete([group, end] { group->alpha = end; });
}

}  // namespace tessera
