#pragma once
// Haptics with no motor: records each call ("light", "medium", "heavy", "vibrate") for the
// driver's reports and for tests.
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Haptics.h"

namespace engine {

class HeadlessHaptics final : public Haptics {
  public:
    void Impact(HapticImpact impact) override { calls_.emplace_back(HapticImpactName(impact)); }
    void Vibrate() override { calls_.emplace_back("vibrate"); }

    // The calls since the previous take, oldest first.
    std::vector<std::string> TakeCalls() { return std::exchange(calls_, {}); }

  private:
    std::vector<std::string> calls_;
};

}  // namespace engine
