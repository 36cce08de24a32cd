#include "scene/GameCamera.h"

#include <algorithm>
#include <vector>

#include "core/NoticeCenter.h"
#include "data/GameOptions.h"
#include "engine/Engine.h"
#include "scene/CameraFit.h"
#include "scene/FlightsKept.h"
#include "scene/HudFrame.h"

namespace tessera {

namespace {
constexpr float kMillimetresPerInch = 25.4f;
constexpr std::string_view kLargeTiles = "largeTiles";
}  // namespace

void GameCamera::Awake() {
    boardSubscription_ = NoticeCenter::OnBoardSizeChange.Subscribe(
        [this](engine::Vec2 size, engine::Vec2 offset) { onBoardSizeChange(size, offset); });
    // A switch flipped in the pause menu refits the board in play.
    optionSubscription_ = GameOptions::OnChanged.Subscribe([this](std::string_view key, bool) {
        if (key == kLargeTiles && fitted_) Fit(std::nullopt);
    });
    // A window resized or a phone turned in the middle of a level: the board is fitted to the
    // new shape and stays scrolled where the player left it. Before the first board there is
    // only the view to announce again, for the background and the tray, fitted to its shape.
    screenSubscription_ = GetEngine().OnScreenSizeChanged.Subscribe([this](engine::Vec2) {
        if (fitted_)
            Fit(scroll_);
        else if (gameCamera)
            NoticeCenter::OnCameraSizeChanged.Raise(gameCamera->orthographicSize);
    });
}

void GameCamera::onBoardSizeChange(engine::Vec2 size, engine::Vec2 offset) {
    size_ = size;
    offset_ = offset;
    fitted_ = true;
    Fit(std::nullopt);
}

float GameCamera::PixelsPerMillimetre() const {
    const float dpi = GetEngine().Config().screenDpi;
    return dpi / kMillimetresPerInch;
}

void GameCamera::Fit(std::optional<engine::Vec2> keptScroll) {
    if (!gameCamera) return;
    const engine::Vec2 output = GetEngine().renderer.OutputSize();
    // The board is fitted to the band the HUD leaves it on this screen. On a screen wider than
    // the design that is the design's band over the whole height; on a taller one the band's
    // width, the design's, stands in a part of the view's height (its share), and the band is
    // taller by as much as the HUD's top bar and boosters stand farther apart there, so the
    // board's tiles grow as far as the width lets them.
    frame_ = HudFrame::Of(GetEngine(), screenSize);
    const engine::Vec2 ratio{maxBoardViewRatio.x,
                             maxBoardViewRatio.y + (frame_.above + frame_.below) / screenSize.y};
    float size = FitOrthographicSize(size_, ratio, screenSize, minOrthographicSize) / frame_.share;
    overflow_ = {};
    scroll_ = {};
    std::optional<engine::Rect> band;
    const float fingertip = fingertipMillimetres * PixelsPerMillimetre();
    if (GameOptions::IsOn(kLargeTiles) && fingertip > 0 && output.x > 0 && output.y > 0) {
        // The camera size at which one world unit (a tile) spans a fingertip on this screen.
        size = std::min(size, output.y / (2 * fingertip));
        const engine::Vec2 span{2 * size * output.x / output.y * ratio.x,
                                2 * size * frame_.share * ratio.y};
        overflow_ = {std::max(0.0f, (size_.x - span.x) / 2),
                     std::max(0.0f, (size_.y - span.y) / 2)};
        // A tall board starts with its top rows in view, where a player starts reading.
        scroll_ = keptScroll ? engine::Vec2{std::clamp(keptScroll->x, -overflow_.x, overflow_.x),
                                            std::clamp(keptScroll->y, -overflow_.y, overflow_.y)}
                             : engine::Vec2{0, -overflow_.y};
        const engine::Vec3 camera = gameCamera->GetNode().WorldPosition();
        const engine::Vec2 middle = engine::Vec2{camera.x, camera.y} + BandMiddle(size);
        if (Scrolls())
            band = engine::Rect{middle.x - span.x / 2, middle.y - span.y / 2, span.x, span.y};
    }
    gameCamera->orthographicSize = size;
    if (world) world->ClipSubtree(boardCenter, band);
    std::vector<engine::Node*> flying;
    if (boardCenter && inFlight)
        for (engine::Node* node : boardCenter->Children())
            if (inFlight(*node)) flying.push_back(node);
    MoveKeepingFlights(GetEngine().tweens, flying, [this] { PlaceBoard(); });
    NoticeCenter::OnCameraSizeChanged.Raise(gameCamera->orthographicSize);
}

void GameCamera::PlaceBoard() {
    // The view grows about the fixed camera; a tall board left where it was would reach down
    // into the booster buttons, whose taps the UI takes first.
    if (!boardCenter || !gameCamera) return;
    const engine::Vec3 camera = gameCamera->GetNode().WorldPosition();
    engine::Vec3 position = boardCenter->WorldPosition();
    const engine::Vec2 middle = BandMiddle(gameCamera->orthographicSize);
    position.x = camera.x + middle.x - offset_.x + scroll_.x;
    position.y = camera.y + middle.y - offset_.y + scroll_.y;
    boardCenter->SetWorldPosition(position);
}

engine::Vec2 GameCamera::BandMiddle(float size) const {
    // The band's middle moves with the HUD's: down by half of what its bottom moves down, up by
    // half of what its top moves up, and with the whole design screen where the safe area
    // pushes it aside.
    const float up = boardCenterInView * screenSize.y / 2 + (frame_.above - frame_.below) / 2;
    const float perPixel = frame_.WorldPerDesignPixel(size, screenSize);
    return {frame_.shift.x * perPixel, (up - frame_.shift.y) * perPixel};
}

void GameCamera::ScrollBy(engine::Vec2 delta) {
    scroll_.x = std::clamp(scroll_.x + delta.x, -overflow_.x, overflow_.x);
    scroll_.y = std::clamp(scroll_.y + delta.y, -overflow_.y, overflow_.y);
    PlaceBoard();
}

float GameCamera::TapSlop() const {
    const float pixels = tapSlopMillimetres * PixelsPerMillimetre();
    const float height = GetEngine().renderer.OutputSize().y;
    if (!gameCamera || pixels <= 0 || height <= 0) return 0.1f;
    return pixels / PixelsPerUnit(gameCamera->orthographicSize, height);
}

}  // namespace tessera
