/*
 * Keeps the vibration switch in step with the preference store and its listeners, and lets both
 * haptic triggers pass through one gate, Impact, which checks instance, switch and device support.
 */
#include "services/VibrationManager.h"

#include "engine/Engine.h"

namespace tessera {

namespace {

void Impact(engine::HapticImpact impact) {
    auto* self = VibrationManager::Instance();
    if (self && VibrationManager::isOn() && self->GetEngine().haptics)
        self->GetEngine().haptics->Impact(impact);
}

}  // namespace

void VibrationManager::Start() {
    // A missing key reads 0 and means on; a stored 1 means off.
    isOn_ = GetEngine().prefs.GetInt(vibrationKey, 0) <= 0;
    VibrationStateChangeEvent.Raise(isOn_);
}

void VibrationManager::SetSoundStateChange() {
    auto* self = Instance();
    if (!self) return;
    isOn_ = !isOn_;
    self->GetEngine().prefs.SetInt(vibrationKey, isOn_ ? 0 : 1);
    VibrationStateChangeEvent.Raise(isOn_);
    // Must follow the flip, because Impact tests the switch.
    if (isOn_) TriggerMediumImpact();
}

void VibrationManager::TriggerLightImpact() {
    Impact(engine::HapticImpact::Light);
}

void VibrationManager::TriggerMediumImpact() {
    Impact(engine::HapticImpact::Medium);
}

}  // namespace tessera
