#pragma once
// Haptics through SDL: rumble on the first haptic device that supports it, else on the first
// game controller with rumble. Without either, one info line is logged and calls do nothing.
// Holds the haptic and controller subsystems from construction to destruction.
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/services/Haptics.h"

namespace engine {

class SdlHaptics final : public Haptics {
  public:
    explicit SdlHaptics(Log& log);
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Impact(HapticImpact impact) override;
    void Vibrate() override;

    // A rumbling device was found.
    bool available() const { return haptic_ != nullptr || controller_ != nullptr; }

  private:
    // `strength` 0..1, `lowShare` how much of it goes to a controller's low-frequency motor.
    void Rumble(float strength, float lowShare, Uint32 milliseconds);

    bool hapticSystem_ = false;
    bool controllerSystem_ = false;
    SDL_Haptic* haptic_ = nullptr;
    SDL_GameController* controller_ = nullptr;
};

}  // namespace engine
