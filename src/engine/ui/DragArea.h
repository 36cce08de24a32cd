#pragma once
// Drag callbacks on a rect, for swipeable pages and the like. A drag begins once the pointer has
// moved past the UI system's drag threshold from where it was pressed; a press on a button inside
// the area is then cancelled (no click). Each event carries screen positions and the screen delta
// since the previous event.
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class DragArea : public Component, public PointerHandler {
  public:
    Event<const PointerEvent&> onBeginDrag;
    Event<const PointerEvent&> onDrag;
    Event<const PointerEvent&> onEndDrag;

    bool HandlesDrag() const override { return true; }
    bool Interactable() const override { return enabled; }
    void OnBeginDrag(const PointerEvent& event) override { onBeginDrag.Raise(event); }
    void OnDrag(const PointerEvent& event) override { onDrag.Raise(event); }
    void OnEndDrag(const PointerEvent& event) override { onEndDrag.Raise(event); }
};

}  // namespace engine
