#include "engine/platform/sdl/PngSurface.h"

#include <png.h>

namespace engine {

SDL_Surface* ReadPng(const std::filesystem::path& file, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = image.message;
        return nullptr;
    }
    // An opaque picture stays without alpha, so it is copied rather than blended when drawn: its
    // fourth byte (which libpng sets opaque) is padding. Both are formats the renderers keep
    // textures in, so a texture is made by one copy of the pixels and no converted copy (a
    // 1080x1920 theme was decoded, converted and copied: 23 MiB at once).
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_BGRA;
    constexpr Uint32 kOpaqueBgrx =
        SDL_BYTEORDER == SDL_LIL_ENDIAN ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_BGRX8888;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(image.width), static_cast<int>(image.height), 32,
        alpha ? Uint32{SDL_PIXELFORMAT_BGRA32} : kOpaqueBgrx);
    if (!surface) {
        error = SDL_GetError();
        png_image_free(&image);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        error = image.message;
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool WritePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgba->w);
    image.height = static_cast<png_uint_32>(rgba->h);
    image.format = PNG_FORMAT_RGBA;
    const bool written =
        png_image_write_to_file(&image, file.c_str(), 0, rgba->pixels, rgba->pitch, nullptr) != 0;
    if (!written) error = image.message;
    SDL_FreeSurface(rgba);
    return written;
}

}  // namespace engine
