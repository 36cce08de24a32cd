#pragma once
// The browser's frame loop. The page cannot block, so the game's frame is called from the
// browser's animation frames; while nothing is due the loop stops asking for them until the
// next scheduled work or until SDL queues an event (a touch, a key, a resize, a focus change),
// so a still page costs no CPU at all.
#include <functional>

namespace engine::web {

// Starts calling `frame` and returns at once. `frame` runs one game frame and returns the
// seconds until the game has work again: 0 (or up to a frame) keeps the animation frames
// coming. Call once; `frame` lives for the rest of the page.
void RunMainLoop(std::function<double()> frame);
// Brings the frames back at once while the loop sleeps: something outside SDL's events (a
// command from the page's script) may have given the game work.
void WakeMainLoop();

}  // namespace engine::web
