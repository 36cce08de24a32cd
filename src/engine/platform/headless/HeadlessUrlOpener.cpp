/*
 * Adds a link to the record once IsOpenable accepts it; a refused one leaves LastUrl unchanged.
 */
#include "engine/platform/headless/HeadlessUrlOpener.h"

namespace engine {

bool HeadlessUrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        log_.Warning("Url: refused to open '" + url + "'");
        return false;
    }
    log_.Info("Url: open " + url);
    opened_.push_back(url);
    return true;
}

}  // namespace engine
