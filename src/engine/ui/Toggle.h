#pragma once
// An on/off switch flipped by a click. `checkmark` is shown while on and `offMark` (optional)
// while off: a tick box, or a switch with a knob drawn at each end. onValueChanged carries the new
// state and is raised only on a change.
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
  public:
    Event<bool> onValueChanged;
    Ref<Graphic> checkmark;
    Ref<Graphic> offMark;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) {
        if (on == isOn_) return;
        isOn_ = on;
        UpdateVisuals();
        onValueChanged.Raise(isOn_);
    }
    void SetIsOnWithoutNotify(bool on) {
        isOn_ = on;
        UpdateVisuals();
    }

    // Shows the mark of the current state; the UI system also calls it every frame.
    void UpdateVisuals() {
        if (Graphic* on = checkmark.Get()) on->GetNode().SetActive(isOn_);
        if (Graphic* off = offMark.Get()) off->GetNode().SetActive(!isOn_);
    }

    void Submit() override {
        if (Interactable()) SetIsOn(!isOn_);
    }

    void OnPointerUp(const PointerEvent& event, bool click) override {
        Selectable::OnPointerUp(event, click);
        if (click && Interactable()) SetIsOn(!isOn_);
    }

  private:
    bool isOn_ = false;
};

}  // namespace engine
