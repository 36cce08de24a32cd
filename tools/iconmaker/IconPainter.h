#pragma once
// Paints the game's icon: one tile as the board draws it (the scene settings' tile parts: soft
// shadow, shadow, edge and face, bottom to top) carrying a skin's picture.

#include <string>
#include <vector>

#include "../common/PixelImage.h"

namespace tessera::tools {

// One part of the tile, in tile widths (y up, centred on the tile); colour channels 0..1.
struct IconPart {
    float r = 1, g = 1, b = 1, a = 1;
    float cornerRadius = 0;  // fraction of the shorter side
    float width = 1, height = 1;
    float x = 0, y = 0;
    int order = 0;
    bool picture = false;
};

// The parts sorted bottom to top and the picture (RGBA, straight alpha) the picture part shows.
// The picture is borrowed.
struct IconDesign {
    std::vector<IconPart> parts;
    const PixelImage* picture = nullptr;
};

// The icon as `size` x `size` RGBA pixels. Edges are anti-aliased and the picture is
// area-averaged, so small sizes stay clean.
PixelImage PaintIcon(const IconDesign& design, int size);

// The same icon as SVG: the tile parts as rounded rectangles, the picture embedded as PNG
// (`picturePng`, the picture's file bytes).
std::string IconSvg(const IconDesign& design, const std::string& picturePng);

}  // namespace tessera::tools
