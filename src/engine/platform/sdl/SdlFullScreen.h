#pragma once
// Desktop fullscreen for the game's window: the display keeps its mode, the window covers it.
// The choice is stored the moment it changes and applied again when the next run's window shows.
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/data/PrefStore.h"
#include "engine/services/FullScreen.h"

namespace engine {

class SdlFullScreen final : public FullScreen {
  public:
    // `window`, `prefs` and `log` must outlive it.
    SdlFullScreen(SDL_Window* window, PrefStore& prefs, Log& log)
        : window_(window), prefs_(prefs), log_(log) {}

    // Call once the window shows (after its place is restored).
    void Restore() override;
    bool IsOn() const override;
    void Set(bool on) override;

  private:
    // False (and logged) when SDL refuses.
    bool Switch(bool on);

    SDL_Window* window_;
    PrefStore& prefs_;
    Log& log_;
};

}  // namespace engine
