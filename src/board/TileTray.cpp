#include "board/TileTray.h"

#include <algorithm>

#include "board/LevelManager.h"
#include "board/Tile.h"
#include "core/GameManager.h"
#include "core/NoticeCenter.h"
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"

namespace tessera {

namespace {
// How long the clearing waits after a clear before it looks at the row again, game seconds.
constexpr double kRescanDelay = 0.4;
// Panel and slot marks lie just behind the tray tiles.
constexpr float kPanelDepth = 0.02f;
constexpr float kSlotDepth = 0.01f;

void Erase(std::vector<Tile*>& list, Tile* tile) {
    const auto at = std::find(list.begin(), list.end(), tile);
    if (at != list.end()) list.erase(at);
}
}  // namespace

TileTray::TileTray(const Settings& settings, engine::WorldRenderer& world)
    : trayCapacity(settings.trayCapacity),
      tileSpace(settings.tileSpace),
      tileMoveDuration(settings.tileMoveDuration),
      tileDisappearDuration(settings.tileDisappearDuration),
      look_(settings.look),
      world_(&world) {}

void TileTray::Awake() {
    engine::Scene& scene = GetScene();
    render = &scene.CreateNode("TrayRender", &GetNode());
    auto shape = [&](const char* name, engine::Color color, float corner, engine::Vec2 size,
                     engine::Vec3 at) {
        engine::Node& node = scene.CreateNode(name, render);
        node.localPosition = at;
        auto& sprite = node.AddComponent<engine::SpriteRenderer>(*world_);
        sprite.SetSprite(engine::Sprite::Shape(color, corner));
        sprite.size = size;
    };
    shape("Panel", look_.panelColor, look_.panelCornerRadius, look_.panelSize, {0, 0, kPanelDepth});
    for (int i = 0; i < trayCapacity; ++i) {
        engine::Vec3 at = GetTileLocalPosition(i);
        at.z = kSlotDepth;
        shape("Slot", look_.slotColor, look_.slotCornerRadius, look_.slotSize, at);
    }
    container = &scene.CreateNode("TrayTiles", &GetNode());

    if (engine::Camera* camera = world_->GetCamera())
        Place(camera->orthographicSize, camera->GetNode().WorldPosition());
    cameraSubscription_ = NoticeCenter::OnCameraSizeChanged.Subscribe([this](float size) {
        if (engine::Camera* camera = world_->GetCamera())
            Place(size, camera->GetNode().WorldPosition());
    });
}

void TileTray::Place(float size, engine::Vec3 camera) {
    GetNode().SetWorldPosition(
        {camera.x, camera.y - size + look_.viewBottom * 2 * size, look_.depth});
}

PickTileState TileTray::AddTile(Tile* tile) {
    if (!tile || static_cast<int>(tiles.size()) >= trayCapacity || tile->onTray)
        return PickTileState::None;
    tile->onTray = true;
    tile->Tf->SetParent(container, true);
    // The flight starts where the tile is, but at the tray's depth, so it passes over the board.
    tile->Tf->localPosition.z = 0;
    tile->SetOrderInLayer(LevelManager::TrayOrderInLayer);
    const int index = GetTileIDIndex(tile->ID());
    if (index < 0 || index == static_cast<int>(tiles.size()))
        tiles.push_back(tile);
    else
        tiles.insert(tiles.begin() + index, tile);
    stackTiles.push_back(tile);
    SetTilesPosition(tileMoveDuration);
    return PickTileState::None;
}

int TileTray::GetTileIDIndex(int id) const {
    int a = -1;
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i]->ID() == id)
            a = static_cast<int>(i);
        else if (a >= 0)
            return a + 1;
    }
    return a >= 0 ? a + 1 : -1;
}

void TileTray::SetTilesPosition(float duration) {
    for (size_t i = 0; i < tiles.size(); ++i)
        tiles[i]->MoveLocal(GetTileLocalPosition(static_cast<int>(i)), duration,
                            [this] { DisposeTiles(); });
}

engine::Vec3 TileTray::GetTileLocalPosition(int tileIndex) const {
    const float i = static_cast<float>(tileIndex);
    return {(static_cast<float>(trayCapacity) - tileSpace) * -0.5f + tileSpace * i, 0, i * -0.001f};
}

void TileTray::DisposeTiles() {
    if (disposing_) return;
    disposing_ = true;
    disposeTask = GetEngine().routines.Start(IEDisposeTiles(), *this);
}

engine::Routine TileTray::IEDisposeTiles() {
    for (;;) {
        if (tiles.size() <= 2) break;
        bool cleared = false;
        processTiles[0] = tiles[0];
        int runId = tiles[0]->ID();
        int c = 1;
        for (size_t j = 1;; ++j) {
            if (j >= tiles.size()) {
                if (static_cast<int>(tiles.size()) == trayCapacity) FullTray();
                break;
            }
            Tile* t = tiles[j];
            if (t->ID() != runId) {
                processTiles[0] = t;
                runId = t->ID();
                c = 1;
                continue;
            }
            // Still flying: its landing starts the clearing again.
            if (t->doSomething) break;
            processTiles[static_cast<size_t>(c++)] = t;
            if (c == 3) {
                ProcessTileMatched();
                SetTilesPosition(tileMoveDuration * 0.5f);
                cleared = true;
                break;
            }
        }
        if (!cleared) break;
        co_await engine::WaitSeconds{kRescanDelay};
    }
    disposing_ = false;
    disposeTask = {};
}

void TileTray::FullTray() {
    if (GameManager::State() == GameState::Play) GameManager::GameOver();
}

void TileTray::ProcessTileMatched() {
    const int id = processTiles[0]->ID();
    for (Tile* tile : processTiles) {
        Erase(tiles, tile);
        Erase(stackTiles, tile);
        tile->Disappear(tileDisappearDuration);
    }
    NoticeCenter::OnTileCollected.Raise(id, static_cast<int32_t>(tiles.size()));
}

Tile* TileTray::Undo() {
    if (stackTiles.empty()) return nullptr;
    Tile* tile = stackTiles.back();
    stackTiles.pop_back();
    Erase(tiles, tile);
    return tile;
}

void TileTray::Reset() {
    GetEngine().routines.Stop(disposeTask);
    disposeTask = {};
    disposing_ = false;
    stackTiles.clear();
    tiles.clear();
    processTiles = {};
}

}  // namespace tessera
