#include "board/Tile.h"

#include "board/TilePress.h"
#include "data/SkinManager.h"
#include "engine/Engine.h"
#include "scene/PoolExtention.h"

namespace tessera {

namespace {
// Room for a tile's own parts between two drawing orders of tiles.
constexpr int kOrdersPerLayer = 16;
}  // namespace

void Tile::Awake() {
    ObjectRoot::Awake();
    // Tiles resting in the pool are inactive and ignore a new skin; they take the current
    // picture when their ID is set again.
    skinSubscription_ = SkinManager::OnChanged.Subscribe([this](SkinItem*, SkinItem*) {
        if (Tf->ActiveInHierarchy()) UpdateSpriteID(_ID);
    });
}

void Tile::SetID(int value) {
    _ID = value;
    UpdateSpriteID(value);
}

void Tile::SetisLock(bool value) {
    _isLock = value;
    const engine::Color tint = value ? lockColor : engine::Color{1, 1, 1, 1};
    for (const Part& part : parts)
        if (part.tinted) part.renderer->color = tint;
    OnLockChanged.Raise(value);
}

void Tile::Init() {
    // A pooled tile may come back while a flight or a shrink of its earlier use still runs.
    GetEngine().tweens.Kill(*Tf);
    TilePress::Stop(*this);
    moveLocalTween = {};
    ++use_;
    index = -1;
    Tf->localScale = {1, 1, 1};
    onTray = false;
    doSomething = false;
    SetRaised(false);
}

void Tile::SetRaised(bool value) {
    raised_ = value;
    for (const Part& part : parts) part.renderer->raised = value;
}

void Tile::SetOrderInLayer(int value) {
    orderInLayer_ = value;
    for (const Part& part : parts)
        part.renderer->sortingOrder = value * kOrdersPerLayer + part.order;
}

void Tile::UpdateSpriteID(int id) {
    if (!render) return;
    const std::optional<Sprite> picture = SkinManager::GetTileSkin(id);
    if (!picture)
        render->SetSprite({});
    else if (IsFilePicture(*picture))
        render->SetSprite(engine::Sprite::File(*picture));
    else
        render->SetSprite(engine::Sprite::Emoji(*picture));
}

void Tile::MoveLocal(engine::Vec3 localPos, float duration, std::function<void()> OnDone) {
    auto& tweens = GetEngine().tweens;
    if (moveLocalTween) {
        tweens.Kill(*Tf);
        moveLocalTween = {};
    }
    doSomething = true;
    // The tray keeps its size on the screen while the board is fitted closer or farther, so a
    // tile changing between them is drawn at another scale in its new parent: it grows or
    // shrinks to its own size on the way.
    if (Tf->localScale != engine::Vec3{1, 1, 1}) tweens.Scale(*Tf, {1, 1, 1}, duration);
    moveLocalTween = tweens.Move(*Tf, localPos, duration).OnComplete([this, OnDone] {
        doSomething = false;
        SetRaised(false);
        if (OnDone) OnDone();
    });
}

void Tile::Disappear(float duration) {
    GetEngine().tweens.Scale(*Tf, {0, 0, 0}, duration).OnComplete([this] { GC(); });
}

void Tile::GC() {
    ++use_;
    PoolExtention::GCObject(this);
}

}  // namespace tessera
