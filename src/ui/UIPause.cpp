#include "ui/UIPause.h"

#include "core/GameManager.h"
#include "ui/UIManager.h"

namespace tessera {

void UIPause::WireButtons() {
    if (isWired) return;
    isWired = true;
    // No click sounds here: resuming plays the click through its back press.
    for (engine::Button* button : BackBtn) {
        if (!button) continue;
        button->AddListener([] {
            if (GameManager::State() == GameState::Pause)
                GameManager::UnPause();
            else
                UIManager::BackPress();
        });
    }
    if (restartBtn) restartBtn->AddListener([] { GameManager::Restart(); });
    if (settingBtn) settingBtn->AddListener([] { UIManager::Setting(); });
    if (continueBtn) continueBtn->AddListener([] { GameManager::UnPause(); });
    if (homeBtn) homeBtn->AddListener([] { GameManager::MainMenu(); });
}

void UIPause::OnStateChange(UIObjectState state) {
    UIBase::OnStateChange(state);
    // Whatever hid the popup (the settings opening over it, a back press) leaves no paused
    // level behind an empty screen.
    if (state == UIObjectState::HideComplete && GameManager::State() == GameState::Pause)
        GameManager::UnPause();
}

}  // namespace tessera
