#pragma once
// The settings popup: music and sound volume sliders (0 to 1) with on/off icons, the vibration
// switch, and the ways to the rate popup, the themes screen, the how-to-play guide, the options
// page and the privacy-policy page. The
// controls follow the managers' change events for the popup's whole life.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "ui/UIBase.h"

namespace tessera {

class UISetting : public UIBase {
  public:
    std::vector<engine::Button*> BackBtn;
    engine::Button* rateBtn = nullptr;
    engine::Button* howBtn = nullptr;
    engine::Button* themesBtn = nullptr;
    engine::Button* policyBtn = nullptr;
    engine::Slider* music = nullptr;
    engine::Slider* sound = nullptr;
    engine::Image* musicImage = nullptr;
    engine::Image* soundImage = nullptr;
    // Emoji icons: index 0 for a volume above 0, index 1 for exactly 0.
    std::vector<std::string> soundSprites;
    std::vector<std::string> musicSprites;
    // On while vibration is on.
    engine::Toggle* vibration = nullptr;
    // Opens the options page.
    engine::Button* optionsBtn = nullptr;

    // Hooks the present controls up once; the screen file sets the links first.
    void WireControls();

    void SoundManager_musicStateChangeEvent(float volume);
    void SoundManager_soundStateChangeEvent(float volume);
    void VibrationManager_VibrationStateChangeEvent(bool state);

  protected:
    void Awake() override;
    void OnStateChange(UIObjectState state) override;

  private:
    bool isWired = false;
    engine::Subscription soundSubscription;
    engine::Subscription musicSubscription;
    engine::Subscription vibrationSubscription;
    std::vector<engine::Subscription> controlSubscriptions;
};

}  // namespace tessera
