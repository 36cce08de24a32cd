#pragma once
// The gesture state of the pointer input.
#include <cstdint>

namespace tessera {

enum class MouseState : int32_t {
    BLOCK = 0,  // input suspended: no touches are read
    CLICK = 1,  // a finger went down and has not moved
    MOVE = 2,   // the finger has moved since it went down
};

}  // namespace tessera
