#pragma once
// The window build's URL opener: hands the link to the desktop (SDL_OpenURL, which asks the
// system's default handler, xdg-open on Linux). SDL cannot tell when xdg-open is missing (it
// starts it in a grandchild it does not wait for), so the opener looks for it first and reports
// a link it cannot open on OnNoOpener. Needs no SDL subsystem.
#include <string>

#include "engine/core/Log.h"
#include "engine/services/UrlOpener.h"

namespace engine {

class SdlUrlOpener final : public UrlOpener {
  public:
    // `log` must outlive the opener.
    explicit SdlUrlOpener(Log& log) : log_(log) {}

    bool Open(const std::string& url) override;
    // Phones have a store app; a desktop has only its browser.
    bool OpensStoreLinks() const override;

  private:
    Log& log_;
};

}  // namespace engine
