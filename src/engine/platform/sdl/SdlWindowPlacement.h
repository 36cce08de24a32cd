#pragma once
// Where the player left the window, kept in the preference store between runs: its place (of
// the frame) and size (of the inside) as a window, and whether it was maximised (fullscreen is
// SdlFullScreen's). The place is restored when the window first shows (moved onto a display
// that still exists, shrunk to fit it); every later move, resize and switch is written as it
// happens.
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/data/PrefStore.h"

namespace engine {

class SdlWindowPlacement {
  public:
    static constexpr const char* kX = "window-x-";
    static constexpr const char* kY = "window-y-";
    static constexpr const char* kWidth = "window-width-";
    static constexpr const char* kHeight = "window-height-";
    static constexpr const char* kMaximized = "window-maximized-";

    // `window`, `prefs` and `log` must outlive the placement.
    SdlWindowPlacement(SDL_Window* window, PrefStore& prefs, Log& log);

    // Applies the stored placement (or fits the window's first size to its display) and shows
    // the window.
    void Restore();
    // Remembers a move, resize, maximise or restore of the window.
    void OnWindowEvent(const SDL_WindowEvent& e);

  private:
    // True when the window is an ordinary window whose place and size are worth keeping.
    bool Windowed() const;
    void Store(const char* key, int value);

    SDL_Window* window_;
    PrefStore& prefs_;
    Log& log_;
};

}  // namespace engine
