#pragma once
// When a link (rate, privacy policy, an ad's "learn more") cannot be opened because no browser
// or opener is installed, a notice shows its address, so the player can open it by hand instead
// of the button doing nothing.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace tessera {

class LinkNotice : public engine::Component {
  public:
    static constexpr const char* kTitle = "Open in your browser";

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Subscription noOpenerSubscription;
};

}  // namespace tessera
