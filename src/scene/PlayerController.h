#pragma once
// Turns a touch-down in Play into a pick of the board tile under the finger. While the board
// scrolls (large tiles on a board larger than its band) a touch first waits: moved past the tap
// slop it drags the board, lifted before that it picks the tile under the finger.
#include <cstdint>

#include "core/BaseController.h"
#include "core/PlayerState.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"
#include "scene/MouseState.h"

namespace tessera {

class GameCamera;

class PlayerController : public BaseController<PlayerController, PlayerState> {
  public:
    uint32_t tileLayer = 1u << 8;          // physics layers of the board tiles' colliders
    engine::Physics2D* physics = nullptr;  // the world's colliders, borrowed
    GameCamera* camera = nullptr;          // the board's fit and scroll, borrowed

  protected:
    void Awake() override;

  private:
    void OnMouseStart(engine::Vec3 position);
    void OnMove(engine::Vec3 position, engine::Vec2 delta);
    void OnMoveEnd();
    void PickAt(engine::Vec2 position);

    // A touch on a scrolling board, from its touch-down to its lift.
    struct Gesture {
        bool active = false;
        bool dragging = false;
        engine::Vec2 start;  // world, where the finger went down
    };
    Gesture gesture_;
    engine::Subscription mouseSubscription_, moveSubscription_, endSubscription_;
};

}  // namespace tessera
