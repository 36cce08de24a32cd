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
    NoticeCenter::OnCameraSizeChanged.Raise(gameCamera->orthographicSize);
}

}  // namespace tessera
