#include "scene/GameCamera.h"

#include "core/NoticeCenter.h"
#include "scene/CameraFit.h"

namespace tessera {

void GameCamera::Awake() {
    boardSubscription_ = NoticeCenter::OnBoardSizeChange.Subscribe(
        [this](engine::Vec2 size, engine::Vec2 offset) { onBoardSizeChange(size, offset); });
}

void GameCamera::onBoardSizeChange(engine::Vec2 size, engine::Vec2 offset) {
    if (!gameCamera) return;
    gameCamera->orthographicSize =
        FitOrthographicSize(size, maxBoardViewRatio, screenSize, minOrthographicSize);
    // The view grows about the fixed camera; a tall board left where it was would reach down
    // into the booster buttons, whose taps the UI takes first.
    if (boardCenter) {
        const engine::Vec3 camera = gameCamera->GetNode().WorldPosition();
        engine::Vec3 position = boardCenter->WorldPosition();
        position.x = camera.x - offset.x;
        position.y = camera.y + boardCenterInView * gameCamera->orthographicSize - offset.y;
        boardCenter->SetWorldPosition(position);
    }
    NoticeCenter::OnCameraSizeChanged.Raise(gameCamera->orthographicSize);
}

}  // namespace tessera
