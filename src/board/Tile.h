#pragma once
// One square picture on the board or in the tray. Tiles belong to the tile pool; the board list
// and the tray only borrow them. The parts it draws with are children of its node, made by the
// tile prefab.
#include <functional>
#include <vector>

#include "core/ObjectRoot.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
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

    int ID() const { return _ID; }
    // Sets the picture id and shows the current skin's picture for it.
    void SetID(int value);
    int boardIndex = 0;  // higher lies above
    bool onTray = false;
    bool doSomething = false;  // a MoveLocal tween is running
    bool isLock() const { return _isLock; }
    // Tints the tinted parts with lockColor while covered, opaque white otherwise.
    void SetisLock(bool value);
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
    // that runs (whose OnDone then never runs).
    void MoveLocal(engine::Vec3 localPos, float duration, std::function<void()> OnDone = {});
    // Shrinks to nothing over `duration` s of game time, then returns to the pool.
    void Disappear(float duration);
    void GC();

  protected:
    void Awake() override;

  private:
    int _ID = 0;
    bool _isLock = false;
    int orderInLayer_ = 0;
    engine::Subscription skinSubscription_;
};

}  // namespace tessera
