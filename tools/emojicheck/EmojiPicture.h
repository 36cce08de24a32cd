#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tessera::tools {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A colour in CIE L*a*b* (D65), L in 0..100.
struct Lab {
    double l = 0.0;
    double a = 0.0;
    double b = 0.0;
};

// One tile picture rendered from the emoji font, with the features the confusability measure
// compares. The surface is RGBA32 at the font's strike size and is owned by the picture.
struct EmojiPicture {
    static constexpr int maskSize = 32;
    static constexpr int layoutSize = 16;
    static constexpr int hueBins = 12;
    // Hue bins, then dark, middle and light greys for pixels without a clear hue.
    static constexpr int histogramBins = hueBins + 3;

    std::string text;
    SurfacePtr surface;
    bool provided = false;
    std::string problem;  // why the font does not really provide the picture; empty when it does
    Lab meanColour;
    std::array<double, histogramBins> histogram{};
    std::vector<bool> mask;   // maskSize x maskSize, opaque cells
    std::vector<Lab> layout;  // layoutSize x layoutSize, composited over the tile colour
};

// Renders `text` with `font` (a colour emoji font opened at its strike size) and measures it.
EmojiPicture RenderEmoji(TTF_Font* font, const std::string& text);

// The cream face of a tile, which every picture is seen on.
constexpr SDL_Color tileFace{255, 247, 230, 255};

Lab ToLab(double r, double g, double b);
double DeltaE(const Lab& x, const Lab& y);

}  // namespace tessera::tools
