#pragma once

#include <SDL.h>

#include "ThemeRecipe.h"

namespace tessera::tools {

// Paints `recipe` at `width` x `height` pixels (any size with the 9:16 design aspect looks the
// same, only sharper or softer). Returns a new RGB24 surface the caller frees, or null when SDL
// cannot allocate it.
SDL_Surface* PaintTheme(const ThemeRecipe& recipe, int width, int height);

}  // namespace tessera::tools
