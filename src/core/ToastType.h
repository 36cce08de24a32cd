#pragma once
// The look of a toast message.
#include <cstdint>

namespace tessera {

enum class ToastType : int32_t {
    Normal = 0,
    Warning = 1,
};

}  // namespace tessera
