/*
 * Turns the three impact strengths and the plain buzz into one navigator.vibrate pulse each, told
 * apart by length alone, since that call takes no strength.
 */
#include "engine/platform/web/WebHaptics.h"

#include <emscripten.h>

namespace engine {

namespace {

// clang-format off
EM_JS(void, BrowserVibrate, (int milliseconds), {
    if (typeof navigator !== "undefined" && navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

}  // namespace

void WebHaptics::Impact(HapticImpact impact) {
    // There is no default, so a value outside the three cases vibrates nothing.
    switch (impact) {
        case HapticImpact::Light:
            BrowserVibrate(10);
            break;
        case HapticImpact::Medium:
            BrowserVibrate(20);
            break;
        case HapticImpact::Heavy:
            BrowserVibrate(35);
            break;
    }
}

void WebHaptics::Vibrate() {
    BrowserVibrate(500);
}

}  // namespace engine
