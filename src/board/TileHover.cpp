#include "board/TileHover.h"

#include "engine/Engine.h"
#include "scene/LevelKeys.h"
#include "scene/QelUtilities.h"

namespace tessera {

Tile* TileHover::TileAt(engine::Vec2 screen) {
    if (!physics || !camera) return nullptr;
    // A button or panel over the board takes the click, so the tile under it is not hovered.
    // The screens are walked for it only when the pointer moves, and every few frames for
    // what moves under a still pointer.
    constexpr int kRecheckFrames = 10;
    if (uiCheckedAt_ != screen || ++uiCheckAge_ >= kRecheckFrames) {
        uiCheckedAt_ = screen;
        uiCheckAge_ = 0;
        overUI_ = GetEngine().ui.HitTest(screen) != nullptr;
    }
    if (overUI_) return nullptr;
    Tile* tile =
        QelUtilities::ObjectDetected2D<Tile>(*physics, camera->ScreenToWorld(screen), tileLayer);
    return tile && !tile->onTray ? tile : nullptr;
}

void TileHover::Update() {
    auto& engine = GetEngine();
    const std::optional<engine::Vec2> at = engine.input.Hover();
    Tile* under =
        at && engine.input.touchCount() == 0 && LevelKeys::LevelInFront() ? TileAt(*at) : nullptr;
    const bool covered = under && under->isLock();
    if (glow) glow->Hover(covered ? under : nullptr);
    ring.Show(engine, covered ? nullptr : under);
}

}  // namespace tessera
