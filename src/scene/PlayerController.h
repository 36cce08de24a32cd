#pragma once
// Turns a touch-down in Play into a pick of the board tile under the finger.
#include <cstdint>

#include "core/BaseController.h"
#include "core/PlayerState.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

namespace tessera {

class PlayerController : public BaseController<PlayerController, PlayerState> {
  public:
    uint32_t tileLayer = 1u << 8;          // physics layers of the board tiles' colliders
    engine::Physics2D* physics = nullptr;  // the world's colliders, borrowed

  protected:
    void Awake() override;

  private:
    void OnMouseStart(engine::Vec3 position);
    engine::Subscription mouseSubscription_;
};

}  // namespace tessera
