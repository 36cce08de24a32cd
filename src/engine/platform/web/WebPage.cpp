/*
 * Carries calls both ways between the game and the page's script: the game reaches functions hung
 * on Module through small script bodies, and the page calls the exported C functions at the end,
 * which pass on to the stored handlers. Both directions of a command meet in one Page object,
 * which holds the handlers and the last answer. An entry point whose handler is not set does
 * nothing or, for a command, returns an error.
 */
#include "engine/platform/web/WebPage.h"

#include <emscripten.h>

namespace engine::web {

namespace {

struct Page {
    PageHandlers handlers;
    std::string answer;  // the last command's answer, read by the page's script
};

// Built at first use, so an entry point called before SetPageHandlers finds empty handlers.
Page& ThePage() {
    static Page page;
    return page;
}

// clang-format off
EM_JS(void, PageStarted, (), {
    if (Module.tesseraStarted) Module.tesseraStarted();
});
// UTF8ToString makes script strings of its own, so the page can keep them after the C strings are
// gone.
EM_JS(void, PageFetchFolder, (const char* folder, const char* dir), {
    Module.tesseraFetchFolder(UTF8ToString(folder), UTF8ToString(dir));
});
EM_JS(bool, PageContextKeepsPicture, (), {
    const gl = Module.preinitializedWebGLContext;
    return !!(gl && gl.getContextAttributes().preserveDrawingBuffer);
});
// The insets in CSS pixels from an element padded by them, then in the canvas's pixels.
EM_JS(void, PageSafeInsets, (float* out), {
    const probe = document.createElement("div");
    probe.style.cssText = "position:fixed;visibility:hidden;pointer-events:none;" +
        "padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
        "env(safe-area-inset-bottom) env(safe-area-inset-left)";
    document.body.appendChild(probe);
    const style = getComputedStyle(probe);
    const sides = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft];
    probe.remove();
    const canvas = Module.canvas;
    const css = canvas.getBoundingClientRect().width;
    const scale = css > 0 ? canvas.width / css : (window.devicePixelRatio || 1);
    sides.forEach((side, i) => { HEAPF32[(out >> 2) + i] = (parseFloat(side) || 0) * scale; });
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

void FetchFolder(const std::string& folder, const std::string& dir) {
    PageFetchFolder(folder.c_str(), dir.c_str());
}

bool CanvasKeepsPicture() {
    return PageContextKeepsPicture();
}

// The script fills the array top, right, bottom, left, and SafeInsets is built in that order. On a
// canvas 1170 pixels wide shown at 390 CSS pixels the scale is 3, so a 47px top inset becomes 141.
SafeInsets CanvasSafeInsets() {
    float sides[4] = {};
    PageSafeInsets(sides);
    return {sides[0], sides[1], sides[2], sides[3]};
}

double SecondsSinceNavigation() {
    return emscripten_get_now() / 1000.0;
}

}  // namespace engine::web

// The page's entry points (called from its script).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tessera_command(const char* line) {
    auto& page = engine::web::ThePage();
    if (!page.handlers.command) return "{\"ok\":false,\"error\":\"the game has not started\"}";
    // Kept in the page object because the returned pointer must outlive this call; the next
    // command overwrites it, so the script has to copy the text before then.
    page.answer = page.handlers.command(line);
    return page.answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void tessera_page_hidden() {
    auto& page = engine::web::ThePage();
    if (page.handlers.hidden) page.handlers.hidden();
}

EMSCRIPTEN_KEEPALIVE void tessera_folder_delivered(const char* folder, int ok) {
    auto& page = engine::web::ThePage();
    if (page.handlers.delivered) page.handlers.delivered(folder, ok != 0);
}

EMSCRIPTEN_KEEPALIVE void tessera_page_shown() {
    auto& page = engine::web::ThePage();
    if (page.handlers.shown) page.handlers.shown();
}
}
