/*
 * Turns the first touch of each frame into world-space events and keeps the gesture state in
 * mousestate. Update dispatches on the touch phase: touch-down sets CLICK, a move sets MOVE, and
 * the lift reports whichever state was reached. Listeners subscribe to the static events, so they
 * need no pointer to the module.
 */
#include "scene/InputModule.h"

#include <cmath>

#include "engine/Engine.h"

namespace tessera {

MouseState InputModule::State() {
    const auto* self = Instance();
    // Without a module the input reads as suspended.
    return self ? self->mousestate : MouseState::BLOCK;
}

void InputModule::SetState(MouseState value) {
    if (auto* self = Instance()) self->mousestate = value;
}

void InputModule::Awake() {
    instance = this;
}

void InputModule::OnDestroy() {
    // Clears the reference only if it still names this module, so destroying an older one leaves a
    // newer one registered.
    if (instance.Get() == this) instance = {};
}

void InputModule::Update() {
    // While blocked, even a lift goes unannounced, so a listener cannot count on one after each
    // touch-down.
    if (mousestate == MouseState::BLOCK) return;
    const auto& input = GetEngine().input;
    if (input.touchCount() < 1) return;
    touch = input.GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began)
        OnMouseDown({touch.position.x, touch.position.y, 0});
    else if (touch.phase == engine::TouchPhase::Moved)
        OnTouchMove(touch);
    else if (touch.phase == engine::TouchPhase::Ended)
        OnMouseEnd();
}

engine::Vec2 InputModule::GetScreenPosition(engine::Vec3 mouseposition) const {
    if (!_camera) return mouseposition.xy();
    return _camera->ScreenToWorld(mouseposition.xy());
}

void InputModule::OnMouseDown(engine::Vec3 mousePosition) {
    mousestate = MouseState::CLICK;
    const engine::Vec2 p = GetScreenPosition(mousePosition);
    lastmouseposition = p;
    _deltaTime = 0;
    OnMouseStart.Raise({p.x, p.y, 0});
    startPosition = lastmouseposition;
}

void InputModule::OnTouchMove(const engine::Touch& mTouch) {
    const engine::Vec2 p = GetScreenPosition({mTouch.position.x, mTouch.position.y, 0});
    pointerPosition = p;
    // Set before the event is raised, so a listener that calls SetState(BLOCK) is not overwritten.
    mousestate = MouseState::MOVE;
    // Movement since the last announced position: from (1, 1) to (1.5, 1) gives (0.5, 0).
    delta = p - lastmouseposition;
    OnMove.Raise({p.x, p.y, 0}, delta, static_cast<float>(mTouch.deltaTime));
    lastmouseposition = pointerPosition;
}

void InputModule::OnMouseEnd() {
    OnMoveEnd.Raise({pointerPosition.x, pointerPosition.y, 0}, mousestate);
    delta = pointerPosition - lastmouseposition;
}

void InputModule::OnMouse(engine::Vec3 mousePosition) {
    const engine::Vec2 p = GetScreenPosition(mousePosition);
    pointerPosition = p;
    delta = p - lastmouseposition;
    if (std::fabs(delta.x) > clickRadius || engine::Distance(startPosition, p) > clickRadius)
        mousestate = MouseState::MOVE;
    // Passes the time gathered before this step; the current frame is added afterwards.
    OnMove.Raise({p.x, p.y, 0}, delta, _deltaTime);
    lastmouseposition = p;
    _deltaTime += GetEngine().time.deltaTime().ToFloat();
}

}  // namespace tessera
