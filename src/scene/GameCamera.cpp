#include "scene/GameCamera.h"

#include <algorithm>

#include "core/NoticeCenter.h"

namespace tessera {

float GameCamera::FitSize(engine::Vec2 size, engine::Vec2 ratio, engine::Vec2 screen) {
    const float byWidth = size.x * screen.y / (2 * ratio.x * screen.x);
    const float byHeight = size.y / (2 * ratio.y);
    return std::max(byWidth, byHeight);
}

void GameCamera::Awake() {
    boardSubscription_ = NoticeCenter::OnBoardSizeChange.Subscribe(
        [this](engine::Vec2 size, engine::Vec2 offset) { onBoardSizeChange(size, offset); });
}

void GameCamera::onBoardSizeChange(engine::Vec2 size, engine::Vec2 /*offset*/) {
    if (!gameCamera) return;
    gameCamera->orthographicSize = FitSize(size, maxBoardViewRatio, screenSize);
    // The view grows about the fixed camera; a tall board left where it was would reach down
    // into the booster buttons, whose taps the UI takes first.
    if (boardCenter) {
        engine::Vec3 position = boardCenter->WorldPosition();
        position.y = gameCamera->GetNode().WorldPosition().y +
                     boardCenterInView * gameCamera->orthographicSize;
        boardCenter->SetWorldPosition(position);
    }
    NoticeCenter::OnCameraSizeChanged.Raise(gameCamera->orthographicSize);
}

}  // namespace tessera
