#pragma once
// A UI element: a component on a UI node, shown and hidden through one small state machine with
// timed transitions on real time, so screens still animate while the game is paused. Transition
// components (UIAnimation) and screens listen to OnStateChangeEvent; the screen manager reads
// `type`, `backable` and `overide` to place the element on its stack.
#include <functional>

#include "core/UIObjectState.h"
#include "core/UIObjectType.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/ui/RectTransform.h"

namespace tessera {

class IUIObject {
  public:
    virtual ~IUIObject() = default;
    virtual UIObjectState State() const = 0;
    virtual void SetState(UIObjectState state) = 0;
    virtual UIObjectState LastState() const = 0;
    virtual void SetLastState(UIObjectState state) = 0;
    virtual void Init() = 0;
    virtual void Show(std::function<void()> onCompleted, bool force) = 0;
    virtual void Hide(std::function<void()> onCompleted, bool force) = 0;
};

using OnUIStateChangeDelegate = std::function<void(UIObjectState state)>;

class UIBase : public engine::Component, public IUIObject {
  public:
    UIObjectType type = UIObjectType::Normal;
    // Seconds of real time each show and hide transition takes.
    float duration = 0.2f;
    bool backable = true;
    bool overide = false;
    // Told of every actual state change, after OnStateChange.
    engine::Event<UIObjectState> OnStateChangeEvent;

    // Writing the state it already has only updates LastState: no hook, no event.
    UIObjectState State() const final { return _State; }
    void SetState(UIObjectState state) final;
    UIObjectState LastState() const final { return _LastState; }
    void SetLastState(UIObjectState state) final { _LastState = state; }

    float actionDuration() const { return duration; }
    engine::RectTransform* mRectTransform() const { return rectTransform; }
    bool IsInit() const { return isInit; }
    // A transition is running: non-forced show and hide requests are ignored.
    bool IsBusy() const;

    void Init() override;
    // Return at once. Not forced: ignored while busy; `onCompleted` runs when the transition
    // ends (a show of duration 0 ends before returning, a hide never does). Forced: done at once,
    // whatever runs, and `onCompleted` is not called; a transition still pending is cancelled.
    void Hide(std::function<void()> onCompleted, bool force) override;
    void Show(std::function<void()> onCompleted, bool force) override;
    // When idle, keep `seconds` as the duration of this and later transitions and run the
    // non-forced operation; when busy, change nothing.
    void Show(float seconds);
    void Hide(float seconds);

  protected:
    void Awake() override;
    virtual void OnStateChange(UIObjectState state);
    // For an element whose own Init claims it first: the base Init then adds nothing, so the
    // element stays in None until it is first shown or hidden.
    void MarkInitialised() { isInit = true; }

    // The pending completion of the latest timed show.
    engine::TweenHandle tween;

  private:
    UIObjectState _LastState = UIObjectState::None;
    UIObjectState _State = UIObjectState::None;
    bool isInit = false;
    engine::RectTransform* rectTransform = nullptr;
};

}  // namespace tessera
