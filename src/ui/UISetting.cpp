/*
 * Keeps the popup's controls in step with the sound and vibration managers, in both directions.
 * Moving a control calls its manager, and the manager's change event returns to a handler here
 * that sets the control without notifying, so the exchange stops there. Showing the popup runs the
 * same handlers with the current values. The other buttons only open further screens or go back.
 */
#include "ui/UISetting.h"

#include "services/AdsManager.h"
#include "services/SoundManager.h"
#include "services/VibrationManager.h"
#include "ui/UIManager.h"

namespace tessera {

namespace {

// The icon for `volume`: entry 0 above 0, entry 1 at exactly 0; nothing when not authored. An
// entry is a picture file under the assets folder (".png") or an emoji.
void ShowVolumeIcon(engine::Image* image, const std::vector<std::string>& sprites, float volume) {
    const size_t index = volume != 0 ? 0 : 1;
    // A missing image or a list that is too short leaves the picture as it was.
    if (!image || index >= sprites.size()) return;
    const std::string& sprite = sprites[index];
    // The length test asks for a name before the extension, so a bare ".png" is treated as an
    // emoji.
    const bool file = sprite.size() > 4 && sprite.ends_with(".png");
    // One of the two fields is always emptied, so a change from file to emoji, or back, leaves no
    // old picture behind.
    image->textureFile = file ? sprite : std::string();
    image->emoji = file ? std::string() : sprite;
}

}  // namespace

void UISetting::Awake() {
    UIBase::Awake();
    // The subscriptions are kept in members because their handlers capture this popup.
    soundSubscription = SoundManager::soundStateChangeEvent.Subscribe(
        [this](float volume) { SoundManager_soundStateChangeEvent(volume); });
    musicSubscription = SoundManager::musicStateChangeEvent.Subscribe(
        [this](float volume) { SoundManager_musicStateChangeEvent(volume); });
    vibrationSubscription = VibrationManager::VibrationStateChangeEvent.Subscribe(
        [this](bool state) { VibrationManager_VibrationStateChangeEvent(state); });
}

void UISetting::WireControls() {
    // A second pass would add every listener again, and one press would then act twice.
    if (isWired) return;
    isWired = true;
    for (engine::Button* button : BackBtn)
        if (button) button->AddListener([] { UIManager::BackPress(); });
    if (rateBtn) rateBtn->AddListener([] { UIManager::Rate(); });
    if (themesBtn) themesBtn->AddListener([] { UIManager::Themes(); });
    if (policyBtn) policyBtn->AddListener([] { AdsManager::OpenPolicy(); });
    if (optionsBtn) optionsBtn->AddListener([] { UIManager::Options(); });
    if (howBtn) howBtn->AddListener([] { UIManager::HowToPlay(); });
    if (music)
        controlSubscriptions.push_back(
            music->onValueChanged.Subscribe([](float v) { SoundManager::SetMusicVolume(v); }));
    if (sound)
        controlSubscriptions.push_back(
            sound->onValueChanged.Subscribe([](float v) { SoundManager::SetSoundVolume(v); }));
    if (vibration)
        controlSubscriptions.push_back(vibration->onValueChanged.Subscribe([](bool on) {
            // The call takes no target value, so it is made only when the switch and the stored
            // state differ. A switch turned on while vibration is already on changes nothing.
            if (on != VibrationManager::isOn()) VibrationManager::SetSoundStateChange();
        }));
}

void UISetting::SoundManager_musicStateChangeEvent(float volume) {
    // Without notifying: the slider's own move already set the volume this echoes.
    if (music) music->SetValueWithoutNotify(volume);
    ShowVolumeIcon(musicImage, musicSprites, volume);
}

void UISetting::SoundManager_soundStateChangeEvent(float volume) {
    // Set without notifying, as for music, so the slider does not send the volume back to the
    // manager.
    if (sound) sound->SetValueWithoutNotify(volume);
    ShowVolumeIcon(soundImage, soundSprites, volume);
}

void UISetting::VibrationManager_VibrationStateChangeEvent(bool state) {
    if (vibration) vibration->SetIsOnWithoutNotify(state);
}

void UISetting::OnStateChange(UIObjectState state) {
    UIBase::OnStateChange(state);
    if (state != UIObjectState::Show) return;
    // Events only tell of changes, so the current values are read here to give the controls and
    // icons a correct start.
    SoundManager_musicStateChangeEvent(SoundManager::musicVolume());
    SoundManager_soundStateChangeEvent(SoundManager::soundVolume());
    VibrationManager_VibrationStateChangeEvent(VibrationManager::isOn());
}

}  // namespace tessera
