/*
 * Maps ad formats and states to fixed lower-case words, returned as views of string literals that
 * stay valid for the whole run.
 */
#include "engine/services/AdProvider.h"

namespace engine {

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    // Reached only by a value outside the enum; with no default case, a compiler can warn about a
    // new format that is not handled.
    return "banner";
}

std::string_view AdStateName(AdState state) {
    switch (state) {
        case AdState::None:
            return "none";
        case AdState::Loading:
            return "loading";
        case AdState::Loaded:
            return "loaded";
        case AdState::Failed:
            return "failed";
        case AdState::Showing:
            return "showing";
        case AdState::Hidden:
            return "hidden";
        case AdState::Closed:
            return "closed";
        case AdState::Destroyed:
            return "destroyed";
    }
    return "none";
}

}  // namespace engine
