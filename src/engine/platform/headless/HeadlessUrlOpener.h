#pragma once
// The URL opener of headless runs: opens nothing, records every link it would have opened, so
// the driver can report the last one and tests can check what the game asked for. Refuses the
// same links the window build refuses.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/UrlOpener.h"

namespace engine {

class HeadlessUrlOpener final : public UrlOpener {
  public:
    // `log` must outlive the opener.
    explicit HeadlessUrlOpener(Log& log) : log_(log) {}

    bool Open(const std::string& url) override;
    // Headless runs stand in for the phone, whose store app takes the store's links.
    bool OpensStoreLinks() const override { return true; }

    // The last link opened, empty before the first.
    const std::string& LastUrl() const { return opened_.empty() ? kNone : opened_.back(); }
    // Every link opened, oldest first.
    const std::vector<std::string>& Opened() const { return opened_; }

  private:
    static inline const std::string kNone;
    Log& log_;
    std::vector<std::string> opened_;
};

}  // namespace engine
