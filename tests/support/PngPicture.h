#pragma once
// A PNG read back into pixels, for tests that look at what was drawn. Only for tests that link
// the window's backend (directly or through the game).
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/sdl/PngSurface.h"

namespace engine::testing {

struct Pixel {
    int r = 0, g = 0, b = 0;
    int Spread() const { return std::max({r, g, b}) - std::min({r, g, b}); }
    bool Near(Pixel o, int tolerance = 8) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
};

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;  // row by row
    Pixel At(int x, int y) const {
        const uint32_t p = argb.at(static_cast<size_t>(y * width + x));
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
    }
};

// The file's pixels; an empty picture when it cannot be read.
inline Picture ReadPng(const std::filesystem::path& file) {
    Picture picture;
    std::string error;
    SDL_Surface* loaded = engine::ReadPng(file, error);
    if (!loaded) return picture;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return picture;
    picture.width = s->w;
    picture.height = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            y * s->pitch);
        picture.argb.insert(picture.argb.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return picture;
}

}  // namespace engine::testing
