#pragma once
// How a tile is put together from sprites, authored in the scene settings: sizes and offsets in
// tile widths, colours as RGBA floats 0..1. Parts are listed bottom to top.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Json.h"

namespace tessera {

struct TilePartLook {
    std::string name;
    std::vector<float> color{1, 1, 1, 1};  // a shape's fill
    float cornerRadius = 0;                // fraction of the shorter side
    std::vector<float> size{1, 1};
    std::vector<float> offset{0, 0};
    int order = 0;         // drawing order within the tile
    bool picture = false;  // draws the tile's picture instead of a shape
    bool tinted = false;   // takes the lock colour while the tile is covered
    TESSERA_JSON_MEMBERS(name, color, cornerRadius, size, offset, order, picture, tinted)
};

struct TileLook {
    std::vector<TilePartLook> parts;
    std::vector<float> lockColor{0.64f, 0.61f, 0.60f, 1};
    std::vector<float> colliderSize{1, 1};
    int layer = 8;  // physics layer of the tile colliders
    TESSERA_JSON_MEMBERS(parts, lockColor, colliderSize, layer)

    // Readers of the float lists above; a short list keeps the rest of `fallback`.
    static engine::Color ToColor(const std::vector<float>& v, engine::Color fallback = {});
    static engine::Vec2 ToVec2(const std::vector<float>& v, engine::Vec2 fallback = {});
    static engine::Vec3 ToVec3(const std::vector<float>& v, engine::Vec3 fallback = {});
};

}  // namespace tessera
