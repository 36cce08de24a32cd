#pragma once
// How a tile is put together from sprites, authored in the scene settings: sizes and offsets in
// tile widths, colours as RGBA 0..1. Parts are listed bottom to top.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Json.h"

namespace tessera {

struct TilePartLook {
    std::string name;
    engine::Color color;     // a shape's fill
    float cornerRadius = 0;  // fraction of the shorter side
    engine::Vec2 size{1, 1};
    engine::Vec2 offset;
    int order = 0;         // drawing order within the tile
    bool picture = false;  // draws the tile's picture instead of a shape
    bool tinted = false;   // takes the lock colour while the tile is covered
    ENGINE_JSON_MEMBERS(name, color, cornerRadius, size, offset, order, picture, tinted)
};

// The high-contrast look, for low vision: a covered tile much darker (its own lock colour) under
// a hatch of dark stripes, a free tile ringed by a strong outline. Each is one more part of the
// tile, shown only while the switch is on.
struct TileContrastLook {
    engine::Color lockColor{0.36f, 0.34f, 0.36f, 1};
    TilePartLook outline{"Outline", {0.14f, 0.09f, 0.2f, 1}, 0.2f, {1.02f, 1.11f}, {0, -0.025f}, 1};
    TilePartLook hatch{"Hatch", {0.08f, 0.06f, 0.1f, 0.6f}, 0.16f, {0.94f, 0.94f}, {0, 0.02f}, 5};
    float stripePeriod = 0.14f;  // tile widths from one stripe to the next, across them
    float stripeWidth = 0.05f;   // tile widths
    ENGINE_JSON_MEMBERS(lockColor, outline, hatch, stripePeriod, stripeWidth)
};

struct TileLook {
    std::vector<TilePartLook> parts;
    engine::Color lockColor{0.64f, 0.61f, 0.60f, 1};
    engine::Vec2 colliderSize{1, 1};
    int layer = 8;  // physics layer of the tile colliders
    TileContrastLook highContrast;
    ENGINE_JSON_MEMBERS(parts, lockColor, colliderSize, layer, highContrast)
};

}  // namespace tessera
