#include "scene/PlayerController.h"

#include "board/LevelManager.h"
#include "board/Tile.h"
#include "board/TilePress.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "scene/GameCamera.h"
#include "scene/InputModule.h"
#include "scene/QelUtilities.h"

namespace tessera {

void PlayerController::Awake() {
    if (!RegisterSingleton()) return;
    mouseSubscription_ = InputModule::OnMouseStart.Subscribe(
        [this](engine::Vec3 position) { OnMouseStart(position); });
    moveSubscription_ = InputModule::OnMove.Subscribe(
        [this](engine::Vec3 position, engine::Vec2 delta, float) { OnMove(position, delta); });
    endSubscription_ =
        InputModule::OnMoveEnd.Subscribe([this](engine::Vec3, MouseState) { OnMoveEnd(); });
}

void PlayerController::OnMouseStart(engine::Vec3 position) {
    gesture_ = {};
    if (GameManager::State() != GameState::Play || !physics) return;
    // A touch that began on a button or panel belongs to the UI.
    if (GetEngine().ui.IsPointerOverUI()) return;
    // On a scrolling board a touch-down may begin a drag: the pick waits for the lift.
    if (camera && camera->Scrolls()) {
        gesture_ = {true, false, position.xy()};
        return;
    }
    PickAt(position.xy());
}

void PlayerController::OnMove(engine::Vec3 position, engine::Vec2 delta) {
    if (!gesture_.active || !camera) return;
    if (!gesture_.dragging) {
        if (engine::Distance(position.xy(), gesture_.start) <= camera->TapSlop()) return;
        gesture_.dragging = true;
        // The board catches up with the finger from where it went down.
        delta = position.xy() - gesture_.start;
    }
    // The camera stands still, so the board follows the finger by the finger's own movement.
    camera->ScrollBy(delta);
}

void PlayerController::OnMoveEnd() {
    const Gesture ended = gesture_;
    gesture_ = {};
    if (!ended.active || ended.dragging || GameManager::State() != GameState::Play) return;
    PickAt(ended.start);
}

void PlayerController::PickAt(engine::Vec2 position) {
    Tile* tile = QelUtilities::ObjectDetected2D<Tile>(*physics, position, tileLayer);
    if (!tile) return;
    LevelManager::PickTile(tile, false);
    if (tile->onTray) TilePress::Play(*tile);
}

}  // namespace tessera
