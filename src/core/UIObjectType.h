#pragma once
// The role a UI element plays on the screen stack.
#include <cstdint>

namespace tessera {

enum class UIObjectType : int32_t {
    Normal = 0,
    Toast = 1,
    Popup = 2,
    SceneUI = 3,
};

}  // namespace tessera
