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

// The share of the view's height the design screen takes on a screen of `screen`'s size when
// fitted the UI's way (scale to fit, centred): below 1 on a screen taller than the design, where
// the UI stands in the middle with bars above and below, so the board and the tray, fitted to
// that middle, stay between the HUD and the boosters. 1 for any other shape.
inline float DesignHeightShare(engine::Vec2 design, engine::Vec2 screen) {
    if (design.x <= 0 || design.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    return std::min(1.0f, screen.x * design.y / (design.x * screen.y));
}

// Screen pixels of one world unit (one tile) at orthographic size `size` on a screen
// `screenHeight` pixels tall.
inline float PixelsPerUnit(float size, float screenHeight) {
    return size > 0 ? screenHeight / (2 * size) : 0;
}

}  // namespace tessera
