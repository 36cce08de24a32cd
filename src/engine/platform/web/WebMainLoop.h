#pragma once
// The browser's frame loop. The page cannot block, so the game's frame is called from the
// browser's animation frames while anything animates; otherwise the loop stops asking for them
// and runs the next frame from a timeout when its work is due (sooner than the next animation
// frame if it comes sooner), or as soon as SDL queues an event (a touch, a key, a resize, a
// focus change), so a still page costs no CPU at all.
#include <functional>

#include "engine/core/NextFrame.h"

namespace engine::web {

// Starts calling `frame` and returns at once. `frame` runs one game frame and says when the
// next one is due. Call once; `frame` lives for the rest of the page.
void RunMainLoop(std::function<NextFrame()> frame);
// Brings the frames back at once while the loop sleeps: something outside SDL's events (a
// command from the page's script) may have given the game work.
void WakeMainLoop();
// Ends the loop for good (the game quit).
void StopMainLoop();

}  // namespace engine::web
