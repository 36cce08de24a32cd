/*
 * Drives an element through Show or Hide, then WaitToDo, then the matching Complete state, raising
 * an event at each change so that transitions and screens can react. WaitToDo doubles as the busy
 * lock: while it lasts, unforced requests return at once. One tween handle holds the pending
 * completion for both directions, and forced calls kill it before jumping to the end state.
 */
#include "ui/UIBase.h"

#include "engine/Engine.h"

namespace tessera {

void UIBase::SetState(UIObjectState state) {
    const UIObjectState old = _State;
    // LastState is written even for a repeated state, so after setting Show twice both State and
    // LastState are Show.
    _LastState = old;
    _State = state;
    if (state == old) return;
    OnStateChange(state);
    OnStateChangeEvent.Raise(_State);
}

bool UIBase::IsBusy() const {
    return _State == UIObjectState::WaitToDo || _State == UIObjectState::Doing;
}

void UIBase::Init() {
    if (isInit) return;
    // Set before the state writes below, since SetState reaches OnStateChange, which calls Init
    // again while the flag is false.
    isInit = true;
    SetState(UIObjectState::None);
    SetLastState(UIObjectState::None);
    SetState(UIObjectState::Init);
}

void UIBase::OnStateChange(UIObjectState /*state*/) {
    if (!isInit) Init();
}

void UIBase::Show(std::function<void()> onCompleted, bool force) {
    auto& tweens = GetEngine().tweens;
    if (force) {
        // A forced show overrides a transition still pending, so its late completion cannot
        // hide the element again or report a show that is over.
        tweens.Kill(tween);
        if (!isInit) Init();
        GetNode().SetActive(true);
        SetState(UIObjectState::Show);
        SetState(UIObjectState::ShowComplete);
        return;
    }
    if (IsBusy()) return;
    tweens.Kill(tween);
    GetNode().SetActive(true);
    SetState(UIObjectState::Show);
    // Show has already started the transitions bound to it; WaitToDo now locks the element until
    // the completion runs.
    SetState(UIObjectState::WaitToDo);
    if (duration > 0) {
        tween = tweens
                    .DelayedCall(
                        duration,
                        [this, onCompleted = std::move(onCompleted)] {
                            SetState(UIObjectState::ShowComplete);
                            if (onCompleted) onCompleted();
                        },
                        /*ignoreTimeScale=*/true)
                    .SetTarget(*this);
        return;
    }
    SetState(UIObjectState::ShowComplete);
    if (onCompleted) onCompleted();
}

void UIBase::Hide(std::function<void()> onCompleted, bool force) {
    auto& tweens = GetEngine().tweens;
    if (force) {
        tweens.Kill(tween);
        if (!isInit) SetState(UIObjectState::Init);
        GetNode().SetActive(false);
        SetState(UIObjectState::HideComplete);
        return;
    }
    if (IsBusy()) return;
    tweens.Kill(tween);
    SetState(UIObjectState::Hide);
    SetState(UIObjectState::WaitToDo);
    // Scheduled also for a zero duration: a hide never completes inside the call that asked for it.
    tween = tweens
                .DelayedCall(
                    duration,
                    [this, onCompleted = std::move(onCompleted)] {
                        // The node stays active until here so the hide transition can be seen.
                        GetNode().SetActive(false);
                        SetState(UIObjectState::HideComplete);
                        if (onCompleted) onCompleted();
                    },
                    /*ignoreTimeScale=*/true)
                .SetTarget(*this);
}

void UIBase::Show(float seconds) {
    if (IsBusy()) return;
    // Stored only after the busy test, so a refused request leaves the duration alone.
    duration = seconds;
    Show({}, false);
}

void UIBase::Hide(float seconds) {
    if (IsBusy()) return;
    duration = seconds;
    Hide({}, false);
}

void UIBase::Awake() {
    rectTransform = GetNode().GetComponent<engine::RectTransform>();
    Init();
}

}  // namespace tessera
