#include "engine/platform/web/WebFullScreen.h"

#include <emscripten.h>

#include "engine/platform/web/WebMainLoop.h"

namespace engine {

namespace {

WebFullScreen* live = nullptr;  // the one the page reports to

// clang-format off
EM_JS(bool, PageCanGoFullScreen, (), {
    return !!(Module.tesseraFullScreen && Module.tesseraFullScreen.enabled);
});
EM_JS(bool, PageFullScreenOn, (), {
    return Module.tesseraFullScreen.on();
});
EM_JS(void, PageSetFullScreen, (bool on, bool atNextGesture), {
    Module.tesseraFullScreen.set(on, atNextGesture);
});
// clang-format on

}  // namespace

std::unique_ptr<WebFullScreen> WebFullScreen::Create(PrefStore& prefs, Log& log) {
    if (!PageCanGoFullScreen()) {
        log.Info("Full screen: the browser does not allow it here");
        return nullptr;
    }
    std::unique_ptr<WebFullScreen> fullScreen(new WebFullScreen(prefs, log));
    live = fullScreen.get();
    return fullScreen;
}

WebFullScreen::~WebFullScreen() {
    if (live == this) live = nullptr;
}

void WebFullScreen::Restore() {
    if (prefs_.GetInt(kStoreKey, 0) == 0) return;
    log_.Info("Full screen: again at the first tap");
    PageSetFullScreen(true, true);
}

bool WebFullScreen::IsOn() const {
    return PageFullScreenOn();
}

void WebFullScreen::Set(bool on) {
    PageSetFullScreen(on, false);
}

void WebFullScreen::Changed(bool on) {
    if (prefs_.GetInt(kStoreKey, 0) != (on ? 1 : 0)) {
        prefs_.SetInt(kStoreKey, on ? 1 : 0);
        log_.Info(on ? "Full screen: on" : "Full screen: off");
    }
    OnChanged.Raise(on);
}

}  // namespace engine

// The page's report (called from its script).
extern "C" EMSCRIPTEN_KEEPALIVE void tessera_fullscreen_changed(int on) {
    if (!engine::live) return;
    engine::live->Changed(on != 0);
    // The switch on screen follows, and the store is written back after the frame.
    engine::web::WakeMainLoop();
}
