/*
 * Passes pictures between plain pixel arrays and SDL surfaces. Borrowing shares the memory and
 * copies nothing, while copying back gives an image that owns its pixels.
 */
#include "SdlSurface.h"

#include <cstring>

namespace tessera::tools {

SurfacePtr BorrowSurface(const PixelImage& image) {
    const Uint32 format = image.channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    // SDL takes a non-const pointer even for surfaces that are only read. The row length has no
    // padding, matching how `PixelImage` stores its rows.
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height,
        image.channels * 8, image.width * image.channels, format));
}

std::optional<PixelImage> CopyToImage(SDL_Surface* surface) {
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return std::nullopt;
    PixelImage image(rgba->w, rgba->h, 4);
    const std::size_t rowBytes = std::size_t(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad its rows, so `pitch` can exceed `rowBytes` and one copy of the whole block
        // would shift the rows.
        std::memcpy(image.At(0, y), static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                    rowBytes);
    }
    return image;
}

}  // namespace tessera::tools
