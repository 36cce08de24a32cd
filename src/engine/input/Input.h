#pragma once
// Touches of the current frame, fed by the platform (mouse, fingers or the driver) before the
// frame's components run. Positions are screen pixels, origin top left.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
    double deltaTime = 0;  // real seconds since this touch last changed phase or position
};

// Back: Escape or a phone's back button. DebugTools: F12, the debug panel's key.
enum class Key { Back, DebugTools, Other };

class Input {
  public:
    // Frame start: ended and cancelled touches go, began and moved ones become stationary, the
    // key presses of the last frame are forgotten.
    void BeginFrame(double realDelta);

    // A pointer event of this frame. Began adds a touch, Moved updates it, Ended and Canceled
    // mark it gone at the next BeginFrame; Stationary just keeps it. A touch that begins and
    // ends within one frame (a quick click after an idle wait) is seen as Began in this frame
    // and as Ended in the next, so no tap is lost.
    void Pointer(int fingerId, TouchPhase phase, Vec2 position);
    void PressKey(Key key) { keys_.push_back(key); }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool KeyPressed(Key key) const;

  private:
    std::vector<Touch> touches_;
    std::vector<Touch> endsNextFrame_;
    std::vector<Key> keys_;
};

}  // namespace engine
