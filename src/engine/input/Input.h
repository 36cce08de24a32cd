#pragma once
// Touches of the current frame, fed by the platform (mouse, fingers or the driver) before the
// frame's components run. Positions are screen pixels, origin top left.
#include <optional>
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

// Back: Escape or a phone's back button. DebugTools: F12, the debug panel's key. Enter is
// either Return key. Letters are in alphabetical order, so LetterKey can count from A.
enum class Key {
    Back,
    DebugTools,
    Up,
    Down,
    Left,
    Right,
    Tab,
    Enter,
    Space,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Other
};

// The key of a letter, either case; Other for anything else.
constexpr Key LetterKey(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return Key::Other;
    return static_cast<Key>(static_cast<int>(Key::A) + (letter - 'A'));
}

struct KeyPress {
    Key key = Key::Other;
    bool shift = false;  // held with Shift (Shift+Tab goes back)
};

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
    void PressKey(Key key, bool shift = false) { keys_.push_back({key, shift}); }

    // Where a mouse pointer rests over the window while no button is held, for hover looks;
    // none on touch screens, while pressed (a Began pointer ends it) or once it left the
    // window. The headless build has one only while its driver moves it.
    void SetHover(std::optional<Vec2> position) { hover_ = position; }
    std::optional<Vec2> Hover() const { return hover_; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    // Pressed in this frame, with or without Shift.
    bool KeyPressed(Key key) const;
    // Pressed in this frame with Shift held (`shift`) or without it.
    bool KeyPressed(Key key, bool shift) const;
    const std::vector<KeyPress>& keys() const { return keys_; }

  private:
    std::vector<Touch> touches_;
    std::vector<Touch> endsNextFrame_;
    std::vector<KeyPress> keys_;
    std::optional<Vec2> hover_;
};

}  // namespace engine
