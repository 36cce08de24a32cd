#pragma once
// The controller state of the level controller.
#include <cstdint>

namespace tessera {

enum class LevelManagerState : int32_t {
    None = 0,
    Wait = 1,
    Spawn = 2,
};

}  // namespace tessera
