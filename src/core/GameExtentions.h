#pragma once
// Scene utilities without state.
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace tessera {

class GameExtentions {
  public:
    GameExtentions() = delete;

    // Turns the node to a uniformly random world rotation, in [0, 360) degrees about z (the only
    // axis that turns a 2D drawing), drawn from `random`.
    static void RandomRotation(engine::Node& node, engine::Random& random) {
        node.SetWorldRotationZ(random.Range(0.0f, 360.0f));
    }
    static void RandomRotation(engine::Component& component, engine::Random& random) {
        RandomRotation(component.GetNode(), random);
    }
};

}  // namespace tessera
