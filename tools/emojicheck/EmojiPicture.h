#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "../common/Font.h"
#include "../common/PixelImage.h"
#include "ColourVision.h"

namespace tessera::tools {

// A colour in CIE L*a*b* (D65), L in 0..100.
struct Lab {
    double l = 0.0;
    double a = 0.0;
    double b = 0.0;
};

// One tile picture rendered from the emoji font, with the features the confusability measure
// compares. The pixels are RGBA at the font's strike size.
struct EmojiPicture {
    // Cells across at the font's strike size; a picture seen smaller has as many fewer as its
    // size is smaller, so every cell covers the same pixels of the screen.
    static constexpr int maskSize = 32;
    static constexpr int layoutSize = 16;
    static constexpr int hueBins = 12;
    // Hue bins, then dark, middle and light greys for pixels without a clear hue.
    static constexpr int histogramBins = hueBins + 3;

    std::string text;
    PixelImage pixels{0, 0, 4};
    bool provided = false;
    std::string problem;  // why the font does not really provide the picture; empty when it does
    Lab meanColour;
    std::array<double, histogramBins> histogram{};
    int maskCells = maskSize;      // across and down
    int layoutCells = layoutSize;  // across and down
    std::vector<bool> mask;        // maskCells x maskCells, opaque cells
    std::vector<Lab> layout;       // layoutCells x layoutCells, composited over the tile colour
};

// Renders `text` with `font` (a colour emoji font opened at its strike size) and measures it.
EmojiPicture RenderEmoji(const Font& font, const std::string& text);

// How a picture is looked at: drawn `pixels` high on the screen (0: at the font's strike size),
// and seen by normal vision or through a colour vision deficiency.
struct PictureView {
    int pixels = 0;
    std::optional<Deficiency> deficiency;
};

// `picture` as seen in `view`, measured again: scaled down by averaging the pixels each screen
// pixel covers, then its colours simulated.
EmojiPicture Seen(const EmojiPicture& picture, const PictureView& view);

// The cream face of a tile, which every picture is seen on.
constexpr PixelColour tileFace{255, 247, 230, 255};

Lab ToLab(double r, double g, double b);
double DeltaE(const Lab& x, const Lab& y);

}  // namespace tessera::tools
