#pragma once
// A horizontal value from 0 (left) to 1 (right). The fill rect's right anchor and the handle's
// anchors follow the value; pressing or dragging on the slider's rect sets the value from the
// pointer's x. onValueChanged carries the new value and is raised only on a change.
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
  public:
    Slider() { pressedScale = 1; }

    Event<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float Value() const { return value_; }
    // Clamped to 0..1.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // Moves the fill and the handle to the value; the UI system also calls it every frame.
    void UpdateVisuals();

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

  private:
    void SetFromScreen(Vec2 screen);
    float value_ = 0;
};

}  // namespace engine
