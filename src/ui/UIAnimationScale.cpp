/*
 * Restarts a scale from `startValue` at each trigger, first killing tweens on the node so an older
 * one cannot overwrite that value.
 */
#include "ui/UIAnimationScale.h"

#include "engine/Engine.h"

namespace tessera {

void UIAnimationScale::DoAnimateAction() {
    if (!mRectTransform) mRectTransform = GetNode().GetComponent<engine::RectTransform>();
    engine::Node& node = mRectTransform ? mRectTransform->GetNode() : GetNode();
    auto& tweens = GetEngine().tweens;
    tweens.Kill(node);
    node.localScale = startValue;
    tweens.Scale(node, targetValue, Duration()).SetEase(ease).SetUpdate(true);
}

}  // namespace tessera
