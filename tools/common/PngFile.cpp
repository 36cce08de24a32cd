#include "PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

namespace tessera::tools {

bool WritePng(const PixelImage& image, const std::string& path, std::string* error) {
    const Uint32 format = image.channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    // SDL only reads the pixels here; the surface borrows them for the write.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height,
        image.channels * 8, image.width * image.channels, format);
    if (surface == nullptr) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved && error) *error = IMG_GetError();
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace tessera::tools
