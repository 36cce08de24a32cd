#pragma once
// A transition bound to one state of a UI element: when the element enters `UIState` the
// transition tweens its value (of kind T) over the element's duration on real time. Entering
// Init first applies OnInit. The element must outlive the transition or live on the same tree.
#include "core/UIObjectState.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "ui/UIBase.h"

namespace tessera {

template <class T>
class UIAnimation : public engine::Component {
  public:
    UIBase* uiBase = nullptr;
    UIObjectState UIState = UIObjectState::Show;
    bool useInitValue = false;
    bool useStartValue = false;
    T initValue{};
    T startValue{};
    T targetValue{};

    // Subscribes to `uiBase`; the loader calls it once the element is known (the creation step
    // does it when `uiBase` is already set).
    void Bind(UIBase* element) {
        uiBase = element;
        subscription = {};
        if (uiBase)
            subscription = uiBase->OnStateChangeEvent.Subscribe(
                [this](UIObjectState s) { OnStateChangeEvent(s); });
    }

    // Clears `useInitValue` on every other transition of the same kind on this node.
    void UseInitValueChanged() {
        for (auto& component : GetNode().Components())
            if (auto* other = dynamic_cast<UIAnimation<T>*>(component.get());
                other && other != this)
                other->useInitValue = false;
    }

  protected:
    virtual void DoAnimateAction() {}
    virtual void OnInit() {}

    void Awake() override {
        if (uiBase) Bind(uiBase);
    }

    void OnStateChangeEvent(UIObjectState state) {
        if (state == UIObjectState::Init) OnInit();
        if (state == UIState) DoAnimateAction();
    }

    float Duration() const { return uiBase ? uiBase->duration : 0.0f; }

  private:
    engine::Subscription subscription;
};

}  // namespace tessera
