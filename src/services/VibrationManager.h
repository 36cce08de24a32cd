#pragma once
// The player's vibration switch, persisted inverted under "vibration-state-" (0 = on) and read
// at the first frame, and the game's two haptic hooks, which reach the device only while the
// switch is on and an instance lives.
#include <functional>
#include <string>

#include "core/BaseSingleton.h"
#include "engine/core/Event.h"

namespace tessera {

using VibrationStateChangeDelegate = std::function<void(bool state)>;

class VibrationManager : public BaseSingleton<VibrationManager> {
  public:
    static inline const std::string vibrationKey = "vibration-state-";
    static inline engine::Event<bool> VibrationStateChangeEvent;

    static bool isOn() { return isOn_; }
    // Flips the switch, stores it at once, announces it, and gives a medium impact when on.
    static void SetSoundStateChange();
    static void TriggerLightImpact();
    static void TriggerMediumImpact();

  protected:
    void Start() override;

  private:
    static inline bool isOn_ = true;
};

}  // namespace tessera
