#pragma once
// The base of widgets the player presses (buttons, toggles, sliders): an interactable switch and
// the visual of being held. While held, the node and its subtree draw scaled by pressedScale
// about the rect's centre and tinted by pressedTint; while a mouse rests on it (the window build)
// scaled by hoveredScale; a widget that is not interactable draws tinted by disabledTint. Hit
// testing always uses the unpressed rect. Submit is what Enter does to the widget that has the
// keyboard focus.
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
  public:
    bool interactable = true;
    float pressedScale = 0.95f;
    float hoveredScale = 1.04f;
    Color pressedTint{0.88f, 0.88f, 0.88f, 1};
    Color disabledTint{0.75f, 0.75f, 0.75f, 1};

    bool HandlesPress() const override { return true; }
    bool Interactable() const override { return interactable && enabled; }
    bool IsPressed() const { return pressed_; }
    bool IsHovered() const { return hovered_; }
    void SetHovered(bool hovered) { hovered_ = hovered; }

    // Enter on the focused widget: a button clicks, a switch flips; a slider has its arrows.
    virtual void Submit() {}

    void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
    void OnPointerUp(const PointerEvent&, bool) override { pressed_ = false; }

  private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
