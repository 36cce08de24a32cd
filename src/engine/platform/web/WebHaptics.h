#pragma once
// Haptics in the browser: navigator.vibrate where the browser has it (Android's Chrome and
// Firefox); elsewhere the calls do nothing, as on a device without a motor.
#include "engine/services/Haptics.h"

namespace engine {

class WebHaptics final : public Haptics {
  public:
    void Impact(HapticImpact impact) override;
    void Vibrate() override;
};

}  // namespace engine
