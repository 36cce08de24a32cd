#pragma once
// Opens a web address or store link outside the game (the device's browser or store app). Only
// absolute http, https and market links without spaces or control characters are opened; any
// other text is refused and logged, so nothing authored or typed can launch a local program.
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // True when the link was handed to the system (which may still fail to show it).
    virtual bool Open(const std::string& url) = 0;
    // Whether store deep links (market://) reach a store app here. A desktop has none: the
    // game links to its web page instead.
    virtual bool OpensStoreLinks() const = 0;

    // Raised with an openable link that no program here could open, so the game can show the
    // address to the player instead of doing nothing.
    Event<std::string> OnNoOpener;

    static bool IsOpenable(std::string_view url) {
        const bool schemeOk = url.starts_with("https://") || url.starts_with("http://") ||
                              url.starts_with("market://");
        if (!schemeOk || url.find("://") + 3 == url.size()) return false;
        for (char c : url)
            if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
        return true;
    }
};

}  // namespace engine
