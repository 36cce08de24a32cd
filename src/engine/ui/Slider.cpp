/*
 * Keeps a value in 0..1 and mirrors it into the anchors of the fill and the handle. Presses and
 * drags become a fraction of the slider's width and go through SetValue, so they notify listeners
 * just as code does.
 */
#include "engine/ui/Slider.h"

namespace engine {

void Slider::SetValue(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (clamped == value_) return;
    value_ = clamped;
    // The visuals move first, so listeners find them matching the new value.
    UpdateVisuals();
    onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    if (RectTransform* fill = fillRect.Get()) fill->anchorMax.x = value_;
    // Equal anchors make a box of zero width, so the handle keeps its own width and just moves.
    if (RectTransform* handle = handleRect.Get())
        handle->anchorMin.x = handle->anchorMax.x = value_;
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (Interactable()) SetFromScreen(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (Interactable()) SetFromScreen(event.position);
}

void Slider::SetFromScreen(Vec2 screen) {
    const RectTransform* rect = GetNode().GetComponent<RectTransform>();
    if (!rect) return;
    const auto local = rect->ScreenPointToLocalPoint(screen);
    const Rect r = rect->Layout().rect;
    if (!local || r.w <= 0) return;
    // r.x is the left edge relative to the pivot. With width 400 and pivot 0.5, a local x of 100
    // gives (100 + 200) / 400 = 0.75; SetValue clamps pointers beyond the ends.
    SetValue((local->x - r.x) / r.w);
}

}  // namespace engine
