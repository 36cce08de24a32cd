#pragma once
// The camera's fit of a board, as plain functions the game and the level generator share.
#include <algorithm>

#include "engine/core/Math.h"

namespace tessera {

// The orthographic size at which a board of `board` world units takes at most the shares
// `ratio` of the view's width and height on a screen of `screen`'s aspect:
// max(W·sy/(2·rx·sx), H/(2·ry)), but never below `minSize`, so a small board's tiles stop
// growing at the size of the closest fit.
inline float FitOrthographicSize(engine::Vec2 board, engine::Vec2 ratio, engine::Vec2 screen,
                                 float minSize) {
    const float byWidth = board.x * screen.y / (2 * ratio.x * screen.x);
    const float byHeight = board.y / (2 * ratio.y);
    return std::max({byWidth, byHeight, minSize});
}

// Screen pixels of one world unit (one tile) at orthographic size `size` on a screen
// `screenHeight` pixels tall.
inline float PixelsPerUnit(float size, float screenHeight) {
    return size > 0 ? screenHeight / (2 * size) : 0;
}

}  // namespace tessera
