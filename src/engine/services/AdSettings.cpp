#include "engine/services/AdSettings.h"

namespace engine {

AdSettings LoadAdSettings(const Resources& resources, Log& log, AdSettings defaults) {
    AdSettings settings = std::move(defaults);
    const std::optional<std::string> text = resources.LoadText("ads");
    if (!text) {
        log.Warning("Ads: no ads.json; using the built-in ad settings");
        return settings;
    }
    std::string problem;
    if (!FromJsonText(*text, settings, &problem)) {
        // A parse failure leaves every field as it was; a wrong field only itself.
        log.Warning("Ads: ads.json: " + problem + "; keeping the built-in value");
    }
    return settings;
}

}  // namespace engine
