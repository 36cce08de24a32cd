#include "engine/platform/web/WebMainLoop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

namespace engine::web {

namespace {

struct Loop {
    std::function<double()> frame;
    bool sleeping = false;
    long timer = 0;  // the wake-up at the next scheduled work while sleeping
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

void Wake() {
    Loop& loop = TheLoop();
    if (!loop.sleeping) return;
    loop.sleeping = false;
    if (loop.timer) emscripten_clear_timeout(loop.timer);
    loop.timer = 0;
    emscripten_resume_main_loop();
}

void WakeFromTimer(void*) {
    TheLoop().timer = 0;
    Wake();
}

// Called by SDL as each event is queued, from the browser's event handler.
int WakeOnEvent(void*, SDL_Event*) {
    Wake();
    return 0;
}

void Tick() {
    Loop& loop = TheLoop();
    const double idle = loop.frame();
    if (idle <= 1.0 / 60.0) return;
    loop.sleeping = true;
    emscripten_pause_main_loop();
    loop.timer = emscripten_set_timeout(WakeFromTimer, idle * 1000.0, nullptr);
}

}  // namespace

void RunMainLoop(std::function<double()> frame) {
    TheLoop().frame = std::move(frame);
    SDL_AddEventWatch(WakeOnEvent, nullptr);
    // 0 frames a second: the browser's animation frames pace the loop, no timer of ours.
    emscripten_set_main_loop(Tick, 0, 0);
}

void WakeMainLoop() {
    Wake();
}

}  // namespace engine::web
