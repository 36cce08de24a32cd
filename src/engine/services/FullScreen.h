#pragma once
// The game filling the whole screen, where the platform can (a desktop window, a page whose
// browser allows it). The state is the platform's own: the player can also leave full screen by
// the system's means (a browser's Esc or back gesture), and every change is announced. The
// player's last choice is kept in the preference store and asked for again at the next start.
#include "engine/core/Event.h"

namespace engine {

class FullScreen {
  public:
    // The stored choice: 1 when the game last ran full screen.
    static constexpr const char* kStoreKey = "window-fullscreen-";

    virtual ~FullScreen() = default;

    // Goes full screen when the stored choice says so; once, at the start.
    virtual void Restore() = 0;
    // Whether the game fills the screen now.
    virtual bool IsOn() const = 0;
    // Asks for full screen or back. The answer comes on OnChanged: at once in a window; in a
    // page once the browser has done it or refused.
    virtual void Set(bool on) = 0;

    // Raised with the state after every request and every change from outside the game.
    Event<bool> OnChanged;
};

}  // namespace engine
