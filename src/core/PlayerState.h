#pragma once
// The controller state of the player (input) controller.
#include <cstdint>

namespace tessera {

enum class PlayerState : int32_t {
    None = -1,
    Init = 0,
    Start = 1,
    Idle = 2,
    Run = 3,
};

}  // namespace tessera
