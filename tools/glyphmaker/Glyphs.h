#pragma once
// The game's action icons, one style for all: chunky rounded solid shapes drawn as signed
// distances in a unit square, painted white with a soft shadow so a screen tints each to suit
// its button.
#include <functional>
#include <string>
#include <vector>

#include "../common/PngFile.h"
#include "GlyphShapes.h"

namespace tessera::tools {

struct Glyph {
    std::string name;  // the file name without ".png"
    std::function<double(glyph::P)> distance;
};

const std::vector<Glyph>& Glyphs();

// `glyph` at `size` x `size` pixels, RGBA: white where the shape is, a soft dark shadow below.
PixelImage PaintGlyph(const Glyph& glyph, int size);

}  // namespace tessera::tools
