#pragma once
// What a UI component implements to take the pointer. The UI system finds the topmost raycast
// target under a press and walks up from it to the nearest press handler and the nearest drag
// handler; one handler may be both (a slider). Positions are screen pixels.
#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the previous event of this press
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;

    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    // Whether the handler takes the pointer at all right now (its own switch; the system adds
    // the canvas groups' interactable flags).
    virtual bool Interactable() const { return true; }

    virtual void OnPointerDown(const PointerEvent&) {}
    // The press ends. `click` is true when it was released over this same handler and was not
    // taken over by a drag elsewhere.
    virtual void OnPointerUp(const PointerEvent&, bool /*click*/) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine
