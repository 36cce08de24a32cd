/*
 * Scales and overlays pictures by lending their pixels to SDL, which writes its result straight
 * into the target image. The surfaces are released on return, while the pixels stay with their
 * images.
 */
#include "Blending.h"

#include "SdlSurface.h"

namespace tessera::tools {

PixelImage Scaled(const PixelImage& picture, int width, int height) {
    PixelImage scaled(width, height, 4);
    const SurfacePtr from = BorrowSurface(picture);
    const SurfacePtr to = BorrowSurface(scaled);
    // If either surface cannot be made, the result keeps its zeroed pixels and is fully
    // transparent at the requested size.
    if (from && to) SDL_SoftStretchLinear(from.get(), nullptr, to.get(), nullptr);
    return scaled;
}

void BlendOnto(PixelImage& onto, const PixelImage& picture, int x, int y) {
    const SurfacePtr from = BorrowSurface(picture);
    const SurfacePtr to = BorrowSurface(onto);
    if (!from || !to) return;
    SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect where{x, y, picture.width, picture.height};
    SDL_BlitSurface(from.get(), nullptr, to.get(), &where);
}

}  // namespace tessera::tools
