#pragma once
// The device's vibration motor, as the game asks for it: short impacts of three strengths and a
// plain half-second buzz. Devices without haptics accept the calls and do nothing.
#include <string_view>

namespace engine {

enum class HapticImpact { Light, Medium, Heavy };

constexpr std::string_view HapticImpactName(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light:
            return "light";
        case HapticImpact::Medium:
            return "medium";
        case HapticImpact::Heavy:
            return "heavy";
    }
    return "light";
}

class Haptics {
  public:
    virtual ~Haptics() = default;
    virtual void Impact(HapticImpact impact) = 0;
    virtual void Vibrate() = 0;
};

}  // namespace engine
