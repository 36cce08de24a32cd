#include "engine/platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

namespace engine {

bool SdlUrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        log_.Warning("Url: refused to open '" + url + "'");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log_.Warning("Url: cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    log_.Info("Url: open " + url);
    return true;
}

}  // namespace engine
