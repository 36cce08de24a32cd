#pragma once
// The window build's URL opener: hands the link to the desktop (SDL_OpenURL, which asks the
// system's default handler, xdg-open on Linux). Needs no SDL subsystem.
#include <string>

#include "engine/core/Log.h"
#include "engine/services/UrlOpener.h"

namespace engine {

class SdlUrlOpener final : public UrlOpener {
  public:
    // `log` must outlive the opener.
    explicit SdlUrlOpener(Log& log) : log_(log) {}

    bool Open(const std::string& url) override;

  private:
    Log& log_;
};

}  // namespace engine
