#include "board/TileTray.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "board/LevelManager.h"
#include "board/Tile.h"
#include "core/GameManager.h"
#include "core/NoticeCenter.h"
#include "data/GameOptions.h"
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "scene/FlightsKept.h"
#include "scene/HudFrame.h"

namespace tessera {

namespace {
// How long the clearing waits after a clear before it looks at the row again, game seconds.
constexpr double kRescanDelay = 0.4;
// Panel and slot marks lie just behind the tray tiles.
constexpr float kPanelDepth = 0.02f;
constexpr float kSlotDepth = 0.01f;
// A popping triple is drawn over the row that closes up behind it.
constexpr float kPopDepth = -0.05f;
// The pop: the triple swells to this scale over the first part of tileDisappearDuration, then
// shrinks to nothing.
constexpr float kPopSwell = 1.22f;
constexpr float kPopSwellShare = 0.3f;
// The quickest slide that closes the gap after a clear, seconds.
constexpr float kShortestClose = 0.05f;
// The sparks' own sequence, apart from the game's random numbers so deals stay as they were.
constexpr uint64_t kSparkSeed = 0x5eed;
}  // namespace

TileTray::TileTray(const Settings& settings, engine::WorldRenderer& world)
    : trayCapacity(settings.trayCapacity),
      tileSpace(settings.tileSpace),
      tileMoveDuration(settings.tileMoveDuration),
      tileDisappearDuration(settings.tileDisappearDuration),
      gatherDuration(settings.gatherDuration),
      look_(settings.look),
      sparkSettings_(settings.sparks),
      combo_(settings.comboWindow),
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
    sparks_ = &scene.CreateNode("TraySparks", &GetNode())
                   .AddComponent<engine::SparkEmitter>(sparkSettings_, *world_, kSparkSeed);

    if (engine::Camera* camera = world_->GetCamera())
        Place(camera->orthographicSize, camera->GetNode().WorldPosition());
    cameraSubscription_ = NoticeCenter::OnCameraSizeChanged.Subscribe([this](float size) {
        if (engine::Camera* camera = world_->GetCamera())
            Place(size, camera->GetNode().WorldPosition());
    });
}

void TileTray::Place(float size, engine::Vec3 camera) {
    // Placed and sized in the design screen as the UI stands on this one, so the tray keeps the
    // size of the panel drawn for it and stays between the boosters and the banner, which on a
    // phone taller than the design stand at the bottom of its safe area, and moves with the
    // design screen where the safe area pushes it aside.
    // A tile on its way to its slot flies on from where it is to its slot in the tray's new place.
    std::vector<engine::Node*> flying;
    for (Tile* tile : Tiles())
        if (tile->doSomething) flying.push_back(tile->Tf);
    const HudFrame frame = HudFrame::Of(GetEngine(), engine::Canvas::kDesignSize);
    const float design = size * frame.share;
    const float perPixel = frame.WorldPerDesignPixel(size, engine::Canvas::kDesignSize);
    const float lower = (frame.below + frame.shift.y) * perPixel;
    const float scale = look_.viewSize > 0 ? design / look_.viewSize : 1;
    MoveKeepingFlights(GetEngine().tweens, flying, [&] {
        GetNode().SetWorldPosition({camera.x + frame.shift.x * perPixel,
                                    camera.y - design + look_.viewBottom * 2 * design - lower,
                                    look_.depth});
        GetNode().localScale = {scale, scale, 1};
    });
}

std::vector<Tile*> TileTray::Tiles() const {
    std::vector<Tile*> tiles;
    if (const LevelManager* levels = LevelManager::Instance())
        for (const TrayModel::Slot& slot : levels->Rules().Tray().Tiles())
            if (Tile* tile = levels->TileOf(slot.tile)) tiles.push_back(tile);
    return tiles;
}

std::vector<Tile*> TileTray::StackTiles() const {
    std::vector<Tile*> tiles;
    if (const LevelManager* levels = LevelManager::Instance())
        for (int index : levels->Rules().Tray().StackTiles())
            if (Tile* tile = levels->TileOf(index)) tiles.push_back(tile);
    return tiles;
}

PickTileState TileTray::AddTile(Tile* tile) {
    if (!tile || tile->onTray) return PickTileState::None;
    tile->onTray = true;
    // A tile in the tray covers nothing and is covered by nothing, a forced one included.
    tile->SetisLock(false);
    tile->Tf->SetParent(container, true);
    // The flight starts where the tile is, but at the tray's depth, so it passes over the board.
    tile->Tf->localPosition.z = 0;
    tile->SetOrderInLayer(LevelManager::TrayOrderInLayer);
    tile->Raise();
    // A tile coming in flies, whatever an earlier stay in the tray left behind.
    flights_.erase(tile->index);
    SetTilesPosition(tileMoveDuration);
    AnnounceCount();
    return PickTileState::None;
}

int TileTray::GetTileIDIndex(int id) const {
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->Rules().Tray().GetTileIDIndex(id) : -1;
}

void TileTray::SetTilesPosition(float duration) {
    const double now = GetEngine().time.time().count();
    const std::vector<Tile*> tiles = Tiles();
    for (size_t i = 0; i < tiles.size(); ++i) {
        Tile& tile = *tiles[i];
        const engine::Vec3 slot = GetTileLocalPosition(static_cast<int>(i));
        // A tile resting in its slot, or on its way there as soon as a new flight would bring
        // it, is left alone: sent again, it would count as flying and hold back a triple it
        // belongs to for as long as the player keeps picking.
        if (GoesTo(tile, slot, now + duration)) continue;
        tile.MoveLocal(slot, duration, [this] { DisposeTiles(); });
        flights_[tile.index] = {slot, now + duration};
    }
}

bool TileTray::GoesTo(const Tile& tile, engine::Vec3 slot, double landsBy) const {
    constexpr float kNear = 1e-4f;
    const auto near = [](engine::Vec3 a, engine::Vec3 b) {
        return std::abs(a.x - b.x) < kNear && std::abs(a.y - b.y) < kNear &&
               std::abs(a.z - b.z) < kNear;
    };
    const auto flight = flights_.find(tile.index);
    if (flight == flights_.end() || !near(flight->second.to, slot)) return false;
    return tile.doSomething ? flight->second.landsAt <= landsBy
                            : near(tile.Tf->localPosition, slot);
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
        LevelManager* levels = LevelManager::Instance();
        if (!levels) break;
        // Still flying: its landing starts the clearing again.
        const TrayModel::Step step = levels->Rules().SettleStep([levels](int index) {
            const Tile* tile = levels->TileOf(index);
            return tile && tile->doSomething;
        });
        if (step.kind == TrayModel::Step::Kind::Full) FullTray();
        if (step.kind != TrayModel::Step::Kind::Cleared) break;
        ProcessTileMatched(step);
        // The gap closes once the three have met, so the row slides in under their pop, and
        // is closed by the moment it would be had it started at the clear.
        co_await engine::WaitSeconds{gatherDuration};
        SetTilesPosition(std::max(kShortestClose, tileMoveDuration * 0.5f - gatherDuration));
        co_await engine::WaitSeconds{std::max(0.0, kRescanDelay - gatherDuration)};
    }
    disposing_ = false;
    disposeTask = {};
}

void TileTray::FullTray() {
    if (GameManager::State() == GameState::Play) GameManager::GameOver();
}

void TileTray::ProcessTileMatched(const TrayModel::Step& cleared) {
    const LevelManager* levels = LevelManager::Instance();
    std::array<Tile*, 3> triple{};
    for (size_t i = 0; i < processTiles.size(); ++i) {
        triple[i] = levels ? levels->TileOf(cleared.tiles[i]) : nullptr;
        processTiles[i] = TileHandle(triple[i]);
    }
    PlayClear(triple);
    if (const int combo = combo_.Count(GetEngine().time.time().count()); combo >= 2)
        OnCombo.Raise(combo);
    AnnounceCount();
    NoticeCenter::OnTileCollected.Raise(cleared.id, static_cast<int32_t>(cleared.countAfter));
}

void TileTray::PlayClear(const std::array<Tile*, 3>& triple) {
    Tile* middle = triple[1];
    if (!middle) {
        for (Tile* tile : triple)
            if (tile) tile->Disappear(tileDisappearDuration);
        return;
    }
    auto& tweens = GetEngine().tweens;
    const engine::Vec3 meet{middle->Tf->localPosition.x, middle->Tf->localPosition.y, kPopDepth};
    std::array<TileHandle, 3> handles;
    for (size_t i = 0; i < triple.size(); ++i) {
        if (!triple[i]) continue;
        handles[i] = TileHandle(triple[i]);
        engine::Node& node = *triple[i]->Tf;
        node.localPosition.z = kPopDepth;
        tweens.Move(node, meet, gatherDuration).SetEase(engine::Ease::InQuad);
    }
    // Read at the clear: a switch flipped mid-pop changes the next one.
    const bool effects = GameOptions::IsOn(kEffectsOption);
    const float swell = effects ? tileDisappearDuration * kPopSwellShare : 0;
    const float shrink = tileDisappearDuration - swell;
    const TileHandle centre(middle);
    tweens
        .DelayedCall(
            gatherDuration,
            [this, &tweens, handles, centre, swell, shrink] {
                if (Tile* tile = centre.Get(); tile && sparks_ && swell > 0)
                    sparks_->Burst(tile->Tf->WorldPosition());
                for (const TileHandle& handle : handles) {
                    Tile* tile = handle.Get();
                    if (!tile) continue;
                    auto shrinkAway = [&tweens, handle, shrink] {
                        if (Tile* popped = handle.Get())
                            tweens.Scale(*popped->Tf, {0, 0, 0}, shrink)
                                .SetEase(engine::Ease::InQuad)
                                .OnComplete([handle] {
                                    if (Tile* gone = handle.Get()) gone->GC();
                                });
                    };
                    if (swell <= 0) {
                        shrinkAway();
                        continue;
                    }
                    engine::Node& node = *tile->Tf;
                    tweens.Scale(node, node.localScale * kPopSwell, swell).OnComplete(shrinkAway);
                }
            },
            false)
        .SetTarget(*this);
}

Tile* TileTray::Undo() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return nullptr;
    const std::optional<int> back = levels->Rules().Undo();
    if (back) AnnounceCount();
    return back ? levels->TileOf(*back) : nullptr;
}

void TileTray::Reset() {
    GetEngine().routines.Stop(disposeTask);
    disposeTask = {};
    disposing_ = false;
    processTiles = {};
    flights_.clear();
    combo_.Reset();
    if (sparks_) sparks_->Stop();
    OnCountChanged.Raise(0);
}

void TileTray::AnnounceCount() {
    const LevelManager* levels = LevelManager::Instance();
    OnCountChanged.Raise(levels ? levels->Rules().Tray().Count() : 0);
}

}  // namespace tessera
