/*
 * Polls the preference store on each update and shows a single notice once saving fails and the UI
 * and game state allow it.
 */
#include "data/SaveWarning.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "ui/UIManager.h"

namespace tessera {

void SaveWarning::Update() {
    if (told_ || GetEngine().prefs.CanSave()) return;
    const UIManager* ui = UIManager::Instance();
    if (!ui || ui->isDoing) return;
    const GameState state = GameManager::State();
    if (state != GameState::MainMenu && state != GameState::GameComplete &&
        state != GameState::GameOver) {
        return;
    }
    // Set before the notice is shown, so later updates stop at the first test.
    told_ = true;
    GetEngine().log.Warning("Save: telling the player progress is not being saved");
    UIManager::ShowNotice(NoticeType::Warning, ResponseType::Confirm, kTitle, kDescription);
}

}  // namespace tessera
