#pragma once
// Keyboard focus among the widgets of the screens: Tab and Shift+Tab walk them in reading order,
// the arrows go to the nearest one in their direction (Left and Right change a focused slider
// instead), Enter and Space submit the focused one. The focus shows only from the first of these
// keys until a touch begins, so a touch player sees the screens as always; while it shows and
// what had the focus can no longer be reached (a popup opened over it, its screen closed), the
// first widget of what is on top takes it.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Selectable.h"

namespace engine {

class UISystem;

// A widget the focus can go to, and where it is on the screen.
struct FocusTarget {
    Selectable* widget;
    Rect screenRect;
};

class UIFocus {
  public:
    // Step of a focused slider per arrow press.
    static constexpr float kSliderStep = 0.1f;

    // Set by the game while a world view (a board) takes the arrows, Enter and Space: an arrow
    // then leaves the widgets to the world, Enter and Space go to the world while no widget has
    // the focus, and no widget takes the focus on its own; Tab still reaches the widgets.
    bool worldTakesArrows = false;

    // Whether keyboard focus is in use (a focus key since the last touch).
    bool Visible() const { return visible_; }
    // The focused widget, or null.
    Selectable* Focused() const;
    // The focused widget's screen rect as it stands now (empty without one).
    Rect FocusedRect() const;

    // Once a frame with the UI's pointer step: reads the frame's keys and touches.
    void Update(const Input& input, UISystem& ui);
    // The ring around the focused widget, over everything; `scale` is screen pixels per design
    // pixel.
    void Draw(Renderer& renderer, float scale);

  private:
    void Move(const Input& input, UISystem& ui);
    void Set(Selectable* widget) { focused_ = widget; }

    Ref<Component> focused_;
    bool visible_ = false;
    std::unique_ptr<FocusRing> ring_;
};

}  // namespace engine
