#include "scene/BackKeyListener.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "ui/UIManager.h"

namespace tessera {

void BackKeyListener::Update() {
    if (!GetEngine().input.KeyPressed(engine::Key::Back)) return;
    // During play the back key pauses, as phone players expect; everywhere else it closes the
    // topmost popup.
    if (GameManager::State() == GameState::Play)
        GameManager::Pause();
    else
        UIManager::BackPress();
}

}  // namespace tessera
