/*
 * Shifts a bar fill left by its unfilled part: at width 200 and fill 0.25, x becomes 50 - 200 =
 * -150.
 */
#include "board/MovingSliderComponent.h"

#include <algorithm>

namespace tessera {

void MovingSliderComponent::SetfillValue(float value) {
    _fillValue = std::clamp(value, 0.0f, 1.0f);
    UpdatePosition();
}

void MovingSliderComponent::UpdatePosition() {
    if (!rectTransform) rectTransform = GetNode().GetComponent<engine::RectTransform>();
    if (!bar || !rectTransform) return;
    const float w = rectTransform->Size().x;
    bar->anchoredPosition = {_fillValue * w - w, 0};
}

}  // namespace tessera
