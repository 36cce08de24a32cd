#include "app/web/PageApp.h"

#include <emscripten.h>

#include <string>

#include "app/Driver.h"
#include "engine/platform/web/WebMainLoop.h"
#include "engine/platform/web/WebSaveFolder.h"

namespace tessera {

namespace {

struct Page {
    std::unique_ptr<App> app;
    std::unique_ptr<Driver> driver;
    std::unique_ptr<engine::WebSaveFolder> saves;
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
// clang-format on

}  // namespace

int RunInPage(std::unique_ptr<App> app) {
    Page& page = ThePage();
    page.app = std::move(app);
    page.driver = std::make_unique<Driver>(*page.app);
    page.saves =
        std::make_unique<engine::WebSaveFolder>(page.app->GetEngine().prefs.File().parent_path());
    page.saves->Check();
    engine::web::RunMainLoop([] {
        Page& p = ThePage();
        const double idle = p.app->WindowFrame();
        if (idle > 0) p.app->GetPlatform().WaitForEvents(idle);  // marks the sleep's start
        p.saves->Check();
        if (p.app->Quitting()) emscripten_cancel_main_loop();
        return idle;
    });
    PageStarted();
    return 0;
}

}  // namespace tessera

// The page's entry points (called from its script).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tessera_command(const char* line) {
    tessera::Page& page = tessera::ThePage();
    if (!page.driver) return "{\"ok\":false,\"error\":\"the game has not started\"}";
    page.answer = page.driver->Execute(line);
    page.saves->Check();
    return page.answer.c_str();
}

// The page is hidden (another tab, the home screen, closing): the game loses focus, which saves
// what it keeps for that moment (the volumes), and the folder goes to IndexedDB at once.
EMSCRIPTEN_KEEPALIVE void tessera_page_hidden() {
    tessera::Page& page = tessera::ThePage();
    if (!page.app) return;
    page.app->GetEngine().SetFocus(false);
    page.saves->Check();
}

EMSCRIPTEN_KEEPALIVE void tessera_page_shown() {
    tessera::Page& page = tessera::ThePage();
    if (page.app) page.app->GetEngine().SetFocus(true);
}
}
