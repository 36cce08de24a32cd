#pragma once
// A pressable widget: a click fires when a press that began on the button is released over the
// same button while it is interactable. Listeners added through AddListener live as long as the
// button (or until RemoveAllListeners); code that wants to drop one listener alone can keep the
// Subscription that onClick.Subscribe returns.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
  public:
    Event<> onClick;

    void AddListener(std::function<void()> listener) {
        listeners_.push_back(onClick.Subscribe(std::move(listener)));
    }
    void RemoveAllListeners() {
        onClick.Clear();
        listeners_.clear();
    }

    void Submit() override {
        if (Interactable()) onClick.Raise();
    }

    void OnPointerUp(const PointerEvent& event, bool click) override {
        Selectable::OnPointerUp(event, click);
        if (click && Interactable()) onClick.Raise();
    }

  private:
    std::vector<Subscription> listeners_;
};

}  // namespace engine
