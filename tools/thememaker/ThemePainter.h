#pragma once

#include "../common/PngFile.h"
#include "ThemeRecipe.h"

namespace tessera::tools {

// Paints `recipe` at `width` x `height` pixels (any size with the 9:16 design aspect looks the
// same, only sharper or softer), as RGB pixels.
PixelImage PaintTheme(const ThemeRecipe& recipe, int width, int height);

}  // namespace tessera::tools
