#pragma once
// How much of the board a layout covers: the span of its tiles in board-local world units, tile
// edges included, and the middle of that span. This is what a view must show of the level.
#include "engine/core/Math.h"
#include "rules/BoardData.h"

namespace tessera {

struct LayoutBounds {
    engine::Vec2 size;    // span of the tile centres plus one tile; one tile for an empty layout
    engine::Vec2 centre;  // the span's middle, relative to the board node

    static LayoutBounds Of(const BoardData& layout, engine::Vec2 tileSize = {1, 1});
};

}  // namespace tessera
