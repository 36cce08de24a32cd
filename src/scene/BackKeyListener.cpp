#include "scene/BackKeyListener.h"

#include "engine/Engine.h"
#include "ui/UIManager.h"

namespace tessera {

void BackKeyListener::Update() {
    if (GetEngine().input.KeyPressed(engine::Key::Back)) UIManager::BackPress();
}

}  // namespace tessera
