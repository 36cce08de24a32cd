#pragma once
// The game's world layer: the sprite renderer and point-query world every scene sprite and
// collider is made with, the main camera, and the node the board tiles hang under. Draws the
// world in every drawn frame. Owns the renderer and the physics; both outlive the scene's
// sprites because the scene is emptied first.
#include <memory>
#include <vector>

#include "core/BaseSingleton.h"
#include "engine/core/Event.h"
#include "engine/data/Json.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"

namespace tessera {

class WorldView : public BaseSingleton<WorldView> {
  public:
    struct Settings {
        engine::Vec3 cameraPosition{0, 0, -10};  // world units; the camera never moves
        float orthographicSize = 8;              // until the first board is fitted
        engine::Vec3 boardPosition{0, 0.6f, 0};  // the board node's world position
        ENGINE_JSON_MEMBERS(cameraPosition, orthographicSize, boardPosition)
    };

    explicit WorldView(Settings settings) : settings_(std::move(settings)) {}

    engine::WorldRenderer& World() { return *world_; }
    engine::Physics2D& Physics() { return physics_; }
    engine::Camera& MainCamera() { return *camera_; }
    engine::Node& BoardParent() { return *board_; }

  protected:
    void Awake() override;

  private:
    Settings settings_;
    std::unique_ptr<engine::WorldRenderer> world_;
    engine::Physics2D physics_;
    engine::Camera* camera_ = nullptr;
    engine::Node* board_ = nullptr;
    engine::Subscription drawSubscription_;
};

}  // namespace tessera
