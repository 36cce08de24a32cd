#pragma once
// A platform's full screen for tests: grants every request at once and records it; Leave() is
// the player leaving by the system's own means (a browser's Esc).
#include <vector>

#include "engine/services/FullScreen.h"

namespace tessera::testing {

class FakeFullScreen final : public engine::FullScreen {
  public:
    void Restore() override {}
    bool IsOn() const override { return on; }
    void Set(bool wanted) override {
        asked.push_back(wanted);
        on = wanted;
        OnChanged.Raise(on);
    }
    void Leave() {
        on = false;
        OnChanged.Raise(false);
    }

    bool on = false;
    std::vector<bool> asked;
};

}  // namespace tessera::testing
