#include "scene/PlayerController.h"

#include "board/LevelManager.h"
#include "board/Tile.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "scene/InputModule.h"
#include "scene/QelUtilities.h"

namespace tessera {

void PlayerController::Awake() {
    if (!RegisterSingleton()) return;
    mouseSubscription_ = InputModule::OnMouseStart.Subscribe(
        [this](engine::Vec3 position) { OnMouseStart(position); });
}

void PlayerController::OnMouseStart(engine::Vec3 position) {
    if (GameManager::State() != GameState::Play || !physics) return;
    // A touch that began on a button or panel belongs to the UI.
    if (GetEngine().ui.IsPointerOverUI()) return;
    if (Tile* tile = QelUtilities::ObjectDetected2D<Tile>(*physics, position.xy(), tileLayer))
        LevelManager::PickTile(tile, false);
}

}  // namespace tessera
