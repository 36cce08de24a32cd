#pragma once
// The main menu: one tap plays the stored level; buttons lead to the settings, the themes, the
// daily reward calendar, the store rating and the periodic gift. Refreshed at every show. The
// widgets are linked before the creation step runs and are borrowed from its own subtree.
#include <functional>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIBase.h"

namespace tessera {

class UIMainMenu : public UIBase {
  public:
    UIMainMenu() = default;
    // `link` fills the widget fields before the creation step.
    explicit UIMainMenu(const std::function<void(UIMainMenu&)>& link) { link(*this); }

    engine::Button* tapTopPlay = nullptr;
    engine::Button* settingButton = nullptr;
    engine::Button* rateButton = nullptr;
    engine::Button* giftButton = nullptr;
    engine::Button* dailyRewardButton = nullptr;
    engine::Button* themeButton = nullptr;
    engine::Text* levelText = nullptr;
    engine::Node* dailyHighLight = nullptr;
    // Today's date on the daily button's calendar: the day of the month and the month.
    engine::Text* dailyDay = nullptr;
    engine::Text* dailyMonth = nullptr;
    engine::Node* hardTag = nullptr;  // on the level card while the stored level is a hard one

    void Init() override;
    void ShowHighLight();
    // Writes today's date on the daily button's calendar.
    void ShowDate();
    void CheckGift();
    void GetGift();

  protected:
    void OnStateChange(UIObjectState state) override;

  private:
    bool initialised = false;
    engine::Subscription collectedSubscription;
};

}  // namespace tessera
