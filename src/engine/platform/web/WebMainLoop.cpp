#include "engine/platform/web/WebMainLoop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>

namespace engine::web {

namespace {

struct Loop {
    std::function<NextFrame()> frame;
    bool sleeping = false;  // the animation frames are paused until an event brings them back
    bool stopped = false;
    long timer = 0;  // the frame whose work is due; an event does not put it off
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

void ClearTimer(Loop& loop) {
    if (loop.timer) emscripten_clear_timeout(loop.timer);
    loop.timer = 0;
}

void Tick();

// The next animation frame runs the next frame, unless the timer comes first.
void Wake() {
    Loop& loop = TheLoop();
    if (!loop.sleeping || loop.stopped) return;
    loop.sleeping = false;
    emscripten_resume_main_loop();
}

void FrameDue(void*) {
    TheLoop().timer = 0;
    Tick();
}

// Called by SDL as each event is queued, from the browser's event handler.
int WakeOnEvent(void*, SDL_Event*) {
    Wake();
    return 0;
}

void Tick() {
    Loop& loop = TheLoop();
    ClearTimer(loop);  // the timer or an animation frame, whichever came first, runs this one
    const NextFrame next = loop.frame();
    if (loop.stopped) return;
    if (next.onDisplay) {
        Wake();
        return;
    }
    if (!loop.sleeping) {
        loop.sleeping = true;
        emscripten_pause_main_loop();
    }
    // Whole milliseconds, rounded up: the browser drops a fraction, and a frame that came
    // before its work was due would find nothing to do. The tolerance keeps 2 ms from
    // rounding to 3 through a binary fraction.
    const double ms = std::max(0.0, std::ceil(next.sleep * 1000.0 - 1e-6));
    loop.timer = emscripten_set_timeout(FrameDue, ms, nullptr);
}

}  // namespace

void RunMainLoop(std::function<NextFrame()> frame) {
    TheLoop().frame = std::move(frame);
    SDL_AddEventWatch(WakeOnEvent, nullptr);
    // 0 frames a second: animating frames come with the browser's animation frames.
    emscripten_set_main_loop(Tick, 0, 0);
}

void WakeMainLoop() {
    Wake();
}

void StopMainLoop() {
    Loop& loop = TheLoop();
    loop.stopped = true;
    ClearTimer(loop);
    emscripten_cancel_main_loop();
}

}  // namespace engine::web
