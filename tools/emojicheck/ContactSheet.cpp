/*
 * Draws a sheet with a grid of numbered pictures on top and rows of the closest pairs below, then
 * writes it as a PNG. The layout is computed first because the image needs its final size before
 * anything is drawn. Each picture is laid on a freshly drawn tile, and its label goes under the
 * tile. The numbers in the grid are list positions, the same ones the pair labels use.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "../common/Blending.h"
#include "../common/PngFile.h"

namespace tessera::tools {
namespace {

// Sizes are in pixels. A cell is the step from one tile to the next, so tiles of 136 stand 14
// apart, and the picture of 108 leaves a rim of tile around it.
constexpr int cell = 150;
constexpr int tile = 136;
constexpr int picture = 108;
constexpr int columns = 8;
constexpr int labelHeight = 26;
constexpr PixelColour sheetColour{214, 226, 240, 255};
constexpr PixelColour edgeColour{226, 205, 170, 255};

// Mixes `c` into the pixel by its alpha times `coverage`. Positions outside the image are skipped,
// so callers may draw past the border, and the pixel always ends up opaque.
void BlendPixel(PixelImage& s, int x, int y, PixelColour c, double coverage) {
    if (x < 0 || y < 0 || x >= s.width || y >= s.height || coverage <= 0.0) {
        return;
    }
    std::uint8_t* p = s.At(x, y);
    const double a = std::min(1.0, coverage) * c.a / 255.0;
    p[0] = std::uint8_t(std::lround(p[0] * (1.0 - a) + c.r * a));
    p[1] = std::uint8_t(std::lround(p[1] * (1.0 - a) + c.g * a));
    p[2] = std::uint8_t(std::lround(p[2] * (1.0 - a) + c.b * a));
    p[3] = 255;
}

// An anti-aliased rounded square like the game's tiles: an edge colour below, the face on top.
void DrawTile(PixelImage& s, int left, int top) {
    const double radius = tile * 0.16;
    // Finds the nearest point of the square shrunk by the radius and measures the distance to it,
    // which rounds the corners and leaves the sides straight. A pixel centre exactly on the
    // outline gets 0.5, and one half a pixel further in gets 1.
    auto coverage = [&](double px, double py, double size, double ox, double oy) {
        const double cx = std::clamp(px, ox + radius, ox + size - radius);
        const double cy = std::clamp(py, oy + radius, oy + size - radius);
        const double dist = std::hypot(px - cx, py - cy);
        return std::clamp(radius - dist + 0.5, 0.0, 1.0);
    };
    // The edge is the same square moved 8 pixels down, so the loop runs 8 rows beyond the face. It
    // is blended first, leaving only its lower rim in view.
    for (int y = top; y < top + tile + 8; ++y) {
        for (int x = left; x < left + tile; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            BlendPixel(s, x, y, edgeColour, coverage(px, py, tile, left, top + 8));
            BlendPixel(s, x, y, tileFace, coverage(px, py, tile, left, top));
        }
    }
}

void DrawPicture(PixelImage& sheet, const EmojiPicture& p, int left, int top) {
    DrawTile(sheet, left, top);
    const PixelImage& source = p.pixels;
    // The longer side becomes 108 and the proportions stay. A 136 x 128 source becomes 108 x 102
    // and is placed 14 from the left and 17 from the top of the tile.
    const double scale = double(picture) / std::max(source.width, source.height);
    const PixelImage scaled = Scaled(source, int(std::lround(source.width * scale)),
                                     int(std::lround(source.height * scale)));
    BlendOnto(sheet, scaled, left + (tile - scaled.width) / 2, top + (tile - scaled.height) / 2);
}

void DrawLabel(PixelImage& sheet, const Font* font, const std::string& text, int centreX, int top) {
    if (font == nullptr) {
        return;
    }
    font->DrawOnto(sheet, text, PixelColour{60, 60, 80, 255}, centreX, top);
}

}  // namespace

bool WriteContactSheet(const std::string& path, const std::vector<EmojiPicture>& pictures,
                       const std::vector<PairDistance>& closest, std::size_t pairCount,
                       const Font* labelFont) {
    // Rounds up so a part-filled last row still gets its space: 20 pictures in 8 columns take 3
    // rows.
    const int gridRows = int((pictures.size() + columns - 1) / columns);
    // Takes from the front of `closest`, so that list must be sorted closest first, and its
    // indices must refer to `pictures`.
    const std::size_t pairs = std::min(pairCount, closest.size());
    constexpr int pairsPerRow = columns / 2;
    const int pairRows = int((pairs + pairsPerRow - 1) / pairsPerRow);
    const int rowHeight = cell + labelHeight;
    // Comes to 8 * 150 + 3 * 20 + 20 = 1280. A pair row needs this width: four pairs of two cells
    // with 20 between them, plus 10 at each side.
    const int width = columns * cell + (pairsPerRow - 1) * 20 + 20;
    // With 3 grid rows and 2 pair rows this is 5 * 176 + 60 = 940. The 60 covers the 40 above the
    // pairs and 20 at the bottom.
    const int height = (gridRows + pairRows) * rowHeight + 60;
    PixelImage sheet(width, height, 4);
    // A new image is zeroed and so transparent; filling it makes the sheet opaque before the tiles
    // are blended in.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = sheet.At(x, y);
            p[0] = sheetColour.r;
            p[1] = sheetColour.g;
            p[2] = sheetColour.b;
            p[3] = 255;
        }
    }
    // Is 17: 7 to centre a tile in its cell plus the outer 10. The uses below take the 10 off
    // again where `x` already includes it.
    const int margin = (cell - tile) / 2 + 10;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int x = 10 + int(i % columns) * cell + margin - 10;
        const int y = 10 + int(i / columns) * rowHeight;
        DrawPicture(sheet, pictures[i], x, y);
        DrawLabel(sheet, labelFont, std::to_string(i), x + tile / 2, y + tile + 8);
    }
    const int pairsTop = 40 + gridRows * rowHeight;
    for (std::size_t k = 0; k < pairs; ++k) {
        const PairDistance& d = closest[k];
        // A pair and the gap after it take 320, so the fourth pair starts at 970 and its second
        // tile ends at 1263, inside the 1280.
        const int x = 10 + int(k % pairsPerRow) * (2 * cell + 20);
        const int y = pairsTop + int(k / pairsPerRow) * rowHeight;
        DrawPicture(sheet, pictures[d.first], x + margin - 10, y);
        DrawPicture(sheet, pictures[d.second], x + cell + margin - 10, y);
        char text[64];
        std::snprintf(text, sizeof text, "%zu-%zu  %.3f", d.first, d.second, d.total);
        // The two tiles span from `x` + 7 to `x` + 293, so `x` + 150 is the middle of the pair.
        DrawLabel(sheet, labelFont, text, x + cell, y + tile + 8);
    }
    std::string problem;
    if (!WritePng(sheet, path, &problem)) {
        std::fprintf(stderr, "contact sheet %s: %s\n", path.c_str(), problem.c_str());
        return false;
    }
    return true;
}

}  // namespace tessera::tools
