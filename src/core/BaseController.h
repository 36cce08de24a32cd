#pragma once
// A singleton with a small enumerated state that announces changes: setting a state different
// from the last announced one calls OnStateChanged on the instance, then raises
// OnStateChangedEvent. Each closed type has its own event.
#include "core/BaseSingleton.h"
#include "engine/core/Event.h"

namespace tessera {

template <class T, class State>
class BaseController : public BaseSingleton<T> {
  public:
    using OnStateChangedDelegate = typename engine::Event<State>::Callback;
    static inline engine::Event<State> OnStateChangedEvent;

    // The state most recently announced; the zero value while there is no instance.
    static State lastState() {
        const T* self = BaseSingleton<T>::Instance();
        return self ? self->_lastState : State{};
    }
    // The state most recently set; the zero value while there is no instance.
    static State currentState() {
        const T* self = BaseSingleton<T>::Instance();
        return self ? self->_currentState : State{};
    }
    // Sets the instance's state and announces it unless it equals the last announced state.
    // Does nothing while there is no instance.
    static void SetCurrentState(State state) {
        T* self = BaseSingleton<T>::Instance();
        if (!self) return;
        self->_currentState = state;
        if (state == self->_lastState) return;
        SetLastState(state);
        self->OnStateChanged(state);
        OnStateChangedEvent.Raise(state);
    }

    virtual void OnStateChanged(State /*state*/) {}

  protected:
    static void SetLastState(State state) {
        if (T* self = BaseSingleton<T>::Instance()) self->_lastState = state;
    }

  private:
    State _lastState{};
    State _currentState{};
};

}  // namespace tessera
