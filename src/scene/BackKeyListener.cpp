#include "scene/BackKeyListener.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "ui/UIManager.h"

namespace tessera {

void BackKeyListener::Update() {
    if (!GetEngine().input.KeyPressed(engine::Key::Back)) return;
    // During play the back key pauses, as phone players expect, but only from the level itself:
    // a screen opened over it (settings, an offer) is closed first, like anywhere else.
    auto* ui = UIManager::Instance();
    const bool levelOnTop = ui && !ui->Popups.empty() && ui->Popups.back().Get() == ui->uiGameplay;
    if (GameManager::State() == GameState::Play && levelOnTop)
        GameManager::Pause();
    else
        UIManager::BackPress();
}

}  // namespace tessera
