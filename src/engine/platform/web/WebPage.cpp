#include "engine/platform/web/WebPage.h"

#include <emscripten.h>

namespace engine::web {

namespace {

struct Page {
    PageHandlers handlers;
    std::string answer;  // the last command's answer, read by the page's script
};

Page& ThePage() {
    static Page page;
    return page;
}

// clang-format off
EM_JS(void, PageStarted, (), {
    if (Module.tesseraStarted) Module.tesseraStarted();
});
EM_JS(bool, PageContextKeepsPicture, (), {
    const gl = Module.preinitializedWebGLContext;
    return !!(gl && gl.getContextAttributes().preserveDrawingBuffer);
});
EM_JS(void, PageBackdrop, (const char* picture), {
    if (Module.tesseraBackdrop) Module.tesseraBackdrop(UTF8ToString(picture));
});
// clang-format on

}  // namespace

void SetPageHandlers(PageHandlers handlers) {
    ThePage().handlers = std::move(handlers);
}

void TellPageStarted() {
    PageStarted();
}

void TellPageBackdrop(const std::string& picture) {
    PageBackdrop(picture.c_str());
}

bool CanvasKeepsPicture() {
    return PageContextKeepsPicture();
}

double SecondsSinceNavigation() {
    return emscripten_get_now() / 1000.0;
}

void StopMainLoop() {
    emscripten_cancel_main_loop();
}

}  // namespace engine::web

// The page's entry points (called from its script).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tessera_command(const char* line) {
    auto& page = engine::web::ThePage();
    if (!page.handlers.command) return "{\"ok\":false,\"error\":\"the game has not started\"}";
    page.answer = page.handlers.command(line);
    return page.answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void tessera_page_hidden() {
    auto& page = engine::web::ThePage();
    if (page.handlers.hidden) page.handlers.hidden();
}

EMSCRIPTEN_KEEPALIVE void tessera_page_shown() {
    auto& page = engine::web::ThePage();
    if (page.handlers.shown) page.handlers.shown();
}
}
