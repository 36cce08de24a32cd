/*
 * Dips a tile's scale and brings it back with one two-loop tween keyed to the tile.
 */
#include "board/TilePress.h"

#include "board/Tile.h"
#include "engine/Engine.h"

namespace tessera {

void TilePress::Play(Tile& tile) {
    auto& tweens = tile.GetEngine().tweens;
    engine::Node* node = tile.Tf;
    Stop(tile);
    // The tween starts from the current scale, so a dip cut short must not pass for full size.
    node->localScale = {1, 1, 1};
    tweens
        .To([node] { return node->localScale; },
            [node](engine::Vec3 scale) { node->localScale = scale; }, {kScale, kScale, 1}, kSeconds,
            tile)
        .SetLoops(2, engine::LoopType::Yoyo);
}

void TilePress::Stop(Tile& tile) {
    tile.GetEngine().tweens.Kill(engine::TweenTarget(tile));
}

}  // namespace tessera
