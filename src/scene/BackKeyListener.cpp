#include "scene/BackKeyListener.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "scene/LevelKeys.h"
#include "ui/UIManager.h"

namespace tessera {

void BackKeyListener::Update() {
    if (!GetEngine().input.KeyPressed(engine::Key::Back)) return;
    // During play the back key pauses, as phone players expect, but only from the level itself:
    // a screen opened over it (settings, an offer) is closed first, like anywhere else.
    // On the pause popup it resumes as the popup's own back buttons do: resuming closes the
    // popup through a back press, which clicks once.
    if (LevelKeys::LevelInFront())
        GameManager::Pause();
    else if (LevelKeys::PauseInFront())
        GameManager::UnPause();
    else
        UIManager::BackPress();
}

}  // namespace tessera
