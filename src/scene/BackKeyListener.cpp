#include "scene/BackKeyListener.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "ui/UIManager.h"

namespace tessera {

void BackKeyListener::Update() {
    if (!GetEngine().input.KeyPressed(engine::Key::Back)) return;
    // During play the back key pauses, as phone players expect, but only from the level itself:
    // a screen opened over it (settings, an offer) is closed first, like anywhere else.
    // On the pause popup it resumes as the popup's own back buttons do: resuming closes the
    // popup through a back press, which clicks once.
    auto* ui = UIManager::Instance();
    const UIBase* top = ui && !ui->Popups.empty() ? ui->Popups.back().Get() : nullptr;
    const GameState state = GameManager::State();
    if (state == GameState::Play && top && top == ui->uiGameplay)
        GameManager::Pause();
    else if (state == GameState::Pause && top && top == ui->uiPause)
        GameManager::UnPause();
    else
        UIManager::BackPress();
}

}  // namespace tessera
