/*
 * Builds the world layer once this component is the registered singleton: renderer first, then the
 * camera it draws through and the board node, and last the drawing hook.
 */
#include "scene/WorldView.h"

#include "engine/Engine.h"

namespace tessera {

void WorldView::Awake() {
    if (!RegisterSingleton()) return;
    engine::Engine& engine = GetEngine();
    world_ = std::make_unique<engine::WorldRenderer>(engine.renderer, engine.ui.Textures());

    engine::Node& cameraNode = GetScene().CreateNode("Main Camera", &GetNode());
    cameraNode.SetWorldPosition(settings_.cameraPosition);
    camera_ = &cameraNode.AddComponent<engine::Camera>(engine.renderer);
    camera_->orthographicSize = settings_.orthographicSize;
    world_->SetCamera(camera_);

    board_ = &GetScene().CreateNode("Board", &GetNode());
    board_->SetWorldPosition(settings_.boardPosition);

    // Subscribed last, so the callback finds the renderer and its camera ready.
    drawSubscription_ = engine.OnDrawWorld.Subscribe([this] { world_->Draw(); });
}

}  // namespace tessera
