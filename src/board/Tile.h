#pragma once
// One square picture on the board or in the tray: the view of one tile of the rules (`index`),
// showing its picture, place and covering and animating its moves. Tiles belong to the tile
// pool; whoever keeps one across frames keeps a TileHandle. The parts it draws with are children
// of its node, made by the tile prefab.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/ObjectRoot.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"

namespace tessera {

class Tile : public ObjectRoot {
  public:
    struct Part {
        engine::SpriteRenderer* renderer;
        int order;    // drawing order within the tile
        bool tinted;  // takes lockColor while covered
    };

    int index = -1;  // the tile of the rules this tile shows, for its current use

    int ID() const { return _ID; }
    // Sets the picture id and shows the current skin's picture for it.
    void SetID(int value);
    int boardIndex = 0;  // higher lies above
    bool onTray = false;
    bool doSomething = false;  // a MoveLocal tween is running
    bool isLock() const { return _isLock; }
    // Tints the tinted parts with lockColor while covered, opaque white otherwise, then raises
    // OnLockChanged.
    void SetisLock(bool value);
    engine::Event<bool> OnLockChanged;
    engine::Vec3 boardLocalPosition;  // place on the board, local to the board node

    engine::Color lockColor{0.64f, 0.61f, 0.60f, 1};
    engine::SpriteRenderer* render = nullptr;  // the picture part
    std::vector<Part> parts;                   // bottom to top
    engine::TweenHandle moveLocalTween;

    // Ready for a new use: scale 1, not in the tray, not moving, no tween of an earlier use.
    void Init();
    // The drawing order among tiles of equal depth.
    void SetOrderInLayer(int value);
    int OrderInLayer() const { return orderInLayer_; }
    void UpdateSpriteID(int id);
    // Tweens the local position to `localPos` over `duration` s of game time, replacing a move
    // that runs (whose OnDone then never runs); a tile not at its own size in its parent (after
    // a change between the board and the tray) returns to scale 1 over the same time.
    void MoveLocal(engine::Vec3 localPos, float duration, std::function<void()> OnDone = {});
    // Draws the tile over the HUD until its move lands: a flight between the board and the
    // tray crosses the booster buttons. A move that replaces the flight keeps the tile raised.
    void Raise() { SetRaised(true); }
    bool IsRaised() const { return raised_; }
    // Shrinks to nothing over `duration` s of game time, then returns to the pool.
    void Disappear(float duration);
    void GC();
    // Counts the tile's uses: moves on when it is taken for a new use and when it goes back to
    // the pool, so a handle to an earlier use reads as gone.
    uint32_t Use() const { return use_; }

  protected:
    void Awake() override;

  private:
    void SetRaised(bool value);

    int _ID = 0;
    bool _isLock = false;
    bool raised_ = false;
    int orderInLayer_ = 0;
    uint32_t use_ = 0;
    engine::Subscription skinSubscription_;
};

// One use of a pooled tile: null once the tile has gone back to the pool or been destroyed, so a
// tile recycled for another use is never taken for the one it showed before.
class TileHandle {
  public:
    TileHandle() = default;
    explicit TileHandle(Tile* tile) : ref_(tile), use_(tile ? tile->Use() : 0) {}
    Tile* Get() const {
        Tile* tile = ref_.Get();
        return tile && tile->Use() == use_ && tile->Tf->ActiveSelf() ? tile : nullptr;
    }
    bool operator==(const TileHandle&) const = default;

  private:
    engine::Ref<Tile> ref_;
    uint32_t use_ = 0;
};

}  // namespace tessera
