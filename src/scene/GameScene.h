#pragma once
// The game's one scene: creates every manager in a fixed order, each on a node of its own under
// one root, applies the authored scene settings, and destroys them in reverse order.
//
// The order is that of the game state's subscribers (screen manager, level controller, tile
// factory, skin manager), after the state machine, the stores and the services they call, and
// before the launcher, whose start (after every other component's start) begins loading.
#include "engine/Engine.h"
#include "scene/SceneSettings.h"

namespace tessera {

class CoverGlow;
class WorldView;

class GameScene {
  public:
    explicit GameScene(engine::Engine& engine);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    engine::Node& Root() const { return *root_; }
    const SceneSettings& Settings() const { return settings_; }

  private:
    template <class T, class... Args>
    T& Create(Args&&... args);
    // The pointer input, the tile picking, the camera fitting and the background.
    void CreatePlay(WorldView& world, CoverGlow& glow);

    engine::Engine& engine_;
    SceneSettings settings_;
    engine::Node* root_;
};

}  // namespace tessera
