#pragma once
// Pictures put together: scaled and laid over one another, as the contact sheets show them.
#include "PixelImage.h"

namespace tessera::tools {

// `picture` (RGBA) scaled to `width` x `height` with bilinear filtering.
PixelImage Scaled(const PixelImage& picture, int width, int height);

// `picture` (RGBA) laid over `onto` (RGBA) by its alpha, its top left corner at `x`, `y`;
// whatever falls outside `onto` is cut off.
void BlendOnto(PixelImage& onto, const PixelImage& picture, int x, int y);

}  // namespace tessera::tools
