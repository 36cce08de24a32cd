#pragma once
// Inside the picture seam only: plain pixels lent to SDL as a surface, and SDL's surfaces copied
// back into plain pixels.
#include <SDL.h>

#include <memory>
#include <optional>

#include "PixelImage.h"

namespace tessera::tools {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A surface over `image`'s own pixels (RGB24 or RGBA32): valid while `image` lives and keeps its
// size. SDL writes through it when the surface is drawn into.
SurfacePtr BorrowSurface(const PixelImage& image);

// `surface` converted to RGBA pixels; none when SDL cannot convert it.
std::optional<PixelImage> CopyToImage(SDL_Surface* surface);

}  // namespace tessera::tools
