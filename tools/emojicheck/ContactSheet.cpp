#include "ContactSheet.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tessera::tools {
namespace {

constexpr int cell = 150;
constexpr int tile = 136;
constexpr int picture = 108;
constexpr int columns = 8;
constexpr int labelHeight = 26;
constexpr SDL_Color sheetColour{214, 226, 240, 255};
constexpr SDL_Color edgeColour{226, 205, 170, 255};

void BlendPixel(SDL_Surface* s, int x, int y, SDL_Color c, double coverage) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h || coverage <= 0.0) {
        return;
    }
    Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    const double a = std::min(1.0, coverage) * c.a / 255.0;
    p[0] = Uint8(std::lround(p[0] * (1.0 - a) + c.r * a));
    p[1] = Uint8(std::lround(p[1] * (1.0 - a) + c.g * a));
    p[2] = Uint8(std::lround(p[2] * (1.0 - a) + c.b * a));
    p[3] = 255;
}

// An anti-aliased rounded square like the game's tiles: an edge colour below, the face on top.
void DrawTile(SDL_Surface* s, int left, int top) {
    const double radius = tile * 0.16;
    auto coverage = [&](double px, double py, double size, double ox, double oy) {
        const double cx = std::clamp(px, ox + radius, ox + size - radius);
        const double cy = std::clamp(py, oy + radius, oy + size - radius);
        const double dist = std::hypot(px - cx, py - cy);
        return std::clamp(radius - dist + 0.5, 0.0, 1.0);
    };
    for (int y = top; y < top + tile + 8; ++y) {
        for (int x = left; x < left + tile; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            BlendPixel(s, x, y, edgeColour, coverage(px, py, tile, left, top + 8));
            BlendPixel(s, x, y, tileFace, coverage(px, py, tile, left, top));
        }
    }
}

void DrawPicture(SDL_Surface* sheet, const EmojiPicture& p, int left, int top) {
    DrawTile(sheet, left, top);
    const SDL_Surface* source = p.surface.get();
    const double scale = double(picture) / std::max(source->w, source->h);
    SDL_Rect target{0, 0, int(std::lround(source->w * scale)), int(std::lround(source->h * scale))};
    SurfacePtr scaled(
        SDL_CreateRGBSurfaceWithFormat(0, target.w, target.h, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_SoftStretchLinear(const_cast<SDL_Surface*>(source), nullptr, scaled.get(), nullptr);
    SDL_SetSurfaceBlendMode(scaled.get(), SDL_BLENDMODE_BLEND);
    target.x = left + (tile - target.w) / 2;
    target.y = top + (tile - target.h) / 2;
    SDL_BlitSurface(scaled.get(), nullptr, sheet, &target);
}

void DrawLabel(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int centreX, int top) {
    if (font == nullptr) {
        return;
    }
    SurfacePtr label(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{60, 60, 80, 255}));
    if (!label) {
        return;
    }
    SDL_SetSurfaceBlendMode(label.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect where{centreX - label->w / 2, top, label->w, label->h};
    SDL_BlitSurface(label.get(), nullptr, sheet, &where);
}

}  // namespace

bool WriteContactSheet(const std::string& path, const std::vector<EmojiPicture>& pictures,
                       const std::vector<PairDistance>& closest, std::size_t pairCount,
                       TTF_Font* labelFont) {
    const int gridRows = int((pictures.size() + columns - 1) / columns);
    const std::size_t pairs = std::min(pairCount, closest.size());
    constexpr int pairsPerRow = columns / 2;
    const int pairRows = int((pairs + pairsPerRow - 1) / pairsPerRow);
    const int rowHeight = cell + labelHeight;
    const int width = columns * cell + (pairsPerRow - 1) * 20 + 20;
    const int height = (gridRows + pairRows) * rowHeight + 60;
    SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!sheet) {
        std::fprintf(stderr, "contact sheet %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    SDL_FillRect(sheet.get(), nullptr,
                 SDL_MapRGBA(sheet->format, sheetColour.r, sheetColour.g, sheetColour.b, 255));
    const int margin = (cell - tile) / 2 + 10;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int x = 10 + int(i % columns) * cell + margin - 10;
        const int y = 10 + int(i / columns) * rowHeight;
        DrawPicture(sheet.get(), pictures[i], x, y);
        DrawLabel(sheet.get(), labelFont, std::to_string(i), x + tile / 2, y + tile + 8);
    }
    const int pairsTop = 40 + gridRows * rowHeight;
    for (std::size_t k = 0; k < pairs; ++k) {
        const PairDistance& d = closest[k];
        const int x = 10 + int(k % pairsPerRow) * (2 * cell + 20);
        const int y = pairsTop + int(k / pairsPerRow) * rowHeight;
        DrawPicture(sheet.get(), pictures[d.first], x + margin - 10, y);
        DrawPicture(sheet.get(), pictures[d.second], x + cell + margin - 10, y);
        char text[64];
        std::snprintf(text, sizeof text, "%zu-%zu  %.3f", d.first, d.second, d.total);
        DrawLabel(sheet.get(), labelFont, text, x + cell, y + tile + 8);
    }
    if (IMG_SavePNG(sheet.get(), path.c_str()) != 0) {
        std::fprintf(stderr, "contact sheet %s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace tessera::tools
