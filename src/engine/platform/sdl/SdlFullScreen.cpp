/*
 * Switches the window through SDL and stores a choice only after the switch succeeded, so a
 * refused one leaves the stored value as it was.
 */
#include "engine/platform/sdl/SdlFullScreen.h"

#include <string>

namespace engine {

void SdlFullScreen::Restore() {
    if (prefs_.GetInt(kStoreKey, 0) != 0 && Switch(true)) log_.Info("Window: fullscreen");
}

bool SdlFullScreen::IsOn() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlFullScreen::Set(bool on) {
    if (on != IsOn() && Switch(on)) {
        prefs_.SetInt(kStoreKey, on ? 1 : 0);
        log_.Info(on ? "Window: fullscreen" : "Window: windowed");
    }
    // Raised even when nothing changed or SDL refused, with the state read back from the window.
    OnChanged.Raise(IsOn());
}

bool SdlFullScreen::Switch(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) return true;
    log_.Warning(std::string("Window: cannot switch fullscreen: ") + SDL_GetError());
    return false;
}

}  // namespace engine
