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

struct TileLook {
    std::vector<TilePartLook> parts;
    engine::Color lockColor{0.64f, 0.61f, 0.60f, 1};
    engine::Vec2 colliderSize{1, 1};
    int layer = 8;  // physics layer of the tile colliders
    ENGINE_JSON_MEMBERS(parts, lockColor, colliderSize, layer)
};

}  // namespace tessera
