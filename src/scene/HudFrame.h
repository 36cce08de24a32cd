#pragma once
// Where the level's HUD stands on the screen as it is now, for the world drawn under it: the
// board's band between the top bar and the boosters, and the tray's place between the boosters
// and the banner, follow it. On a phone taller than the design screen the HUD's top bar hugs
// the top of the safe area and its boosters and the banner the bottom, so the band grows; on one
// whose notch or home indicator would cover the design screen, the design screen is drawn
// smaller inside the safe area, and the band with it.
#include "engine/Engine.h"
#include "engine/core/Math.h"

namespace tessera {

struct HudFrame {
    // The share of the view's height the design screen's height takes: below 1 on a screen
    // taller than the design (a 390x844 phone is 0.46 wide to the design's 0.56) or with covered
    // edges, else 1.
    float share = 1;
    // Design pixels the HUD's top lies above the design screen's top, and its bottom below the
    // design screen's bottom.
    float above = 0;
    float below = 0;
    // Design pixels from the screen's centre to the design screen's centre, y down: the safe
    // area pushes it aside (a notch at the top of a 9:16 phone moves it down), else zero.
    engine::Vec2 shift;

    // For a design screen of `design` pixels on `engine`'s screen and its covered edges, laid
    // out as the UI lays out its canvases.
    static HudFrame Of(const engine::Engine& engine, engine::Vec2 design);

    // World units of one design pixel at camera size `size`.
    float WorldPerDesignPixel(float size, engine::Vec2 design) const {
        return design.y > 0 ? 2 * size * share / design.y : 0;
    }
};

}  // namespace tessera
