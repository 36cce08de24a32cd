/*
 * Fills the main menu and routes its buttons to the managers. Init wires the buttons and the
 * reward subscription once, at the latest on the first state change; after that a Show rereads
 * level, date, reward and gift state, so nothing shown is carried over from the last visit.
 */
#include "ui/UIMainMenu.h"

#include <array>
#include <string>

#include "board/LevelManager.h"
#include "core/GameManager.h"
#include "data/ConfigStatistic.h"
#include "data/DailyRewardManager.h"
#include "engine/Engine.h"
#include "services/ReviewManager.h"
#include "services/SoundManager.h"
#include "ui/GiftOffer.h"
#include "ui/UIManager.h"

namespace tessera {

namespace {

// Unlinked buttons are skipped, so a screen may leave some out. The click plays before the action.
void Wire(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    button->AddListener([action = std::move(action)] {
        SoundManager::Play("button-click");
        action();
    });
}

}  // namespace

void UIMainMenu::Init() {
    // The class keeps its own flag, and OnStateChange tests the same one; without it the listeners
    // would be added twice.
    if (initialised) return;
    initialised = true;
    UIBase::Init();
    Wire(tapTopPlay, [] { GameManager::InitLevel(); });
    Wire(settingButton, [] { UIManager::Setting(); });
    Wire(rateButton, [] { ReviewManager::RateActive(); });
    Wire(giftButton, [this] { GetGift(); });
    Wire(dailyRewardButton, [] { UIManager::DailyReward(); });
    Wire(themeButton, [] { UIManager::Themes(); });
    // The calendar opens over this menu, which stays shown beneath it: the highlight goes as
    // soon as today's reward is taken, not only at the next show.
    collectedSubscription =
        DailyRewardManager::OnRewardCollected.Subscribe([this] { ShowHighLight(); });
}

void UIMainMenu::OnStateChange(UIObjectState state) {
    if (!initialised) Init();
    if (state != UIObjectState::Show) return;
    ShowHighLight();
    if (levelText) levelText->text = std::to_string(ConfigStatistic::Level());
    ShowDate();
    if (hardTag) hardTag->SetActive(LevelManager::IsHardLevel(ConfigStatistic::Level()));
    CheckGift();
}

void UIMainMenu::ShowDate() {
    static constexpr std::array<const char*, 12> kMonths = {
        "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const engine::DateTime today = GetEngine().clock.Now();
    if (dailyDay) dailyDay->text = std::to_string(today.Day());
    // Months count from 1, so month 3 reads kMonths[2], "MAR". A month outside 1 to 12 leaves the
    // text as it was.
    if (dailyMonth && today.Month() >= 1 && today.Month() <= 12)
        dailyMonth->text = kMonths[static_cast<size_t>(today.Month() - 1)];
}

void UIMainMenu::ShowHighLight() {
    bool isGetReward = false;
    // Only the flag filled through the argument matters here; the returned day is not used.
    DailyRewardManager::GetTodayDay(isGetReward);
    if (dailyHighLight) dailyHighLight->SetActive(!isGetReward);
}

void UIMainMenu::CheckGift() {
    if (giftButton) giftButton->GetNode().SetActive(GiftOffer::IsDueNow(GetEngine()));
}

void UIMainMenu::GetGift() {
    // The callback may run after the menu is gone, so it holds a weak reference and checks it
    // before hiding the button.
    const engine::Ref<UIMainMenu> self = this;
    GiftOffer::Open(GetEngine(), [self] {
        if (UIMainMenu* menu = self.Get(); menu && menu->giftButton)
            menu->giftButton->GetNode().SetActive(false);
    });
}

}  // namespace tessera
