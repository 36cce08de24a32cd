#pragma once
// The buttons a notice popup offers.
#include <cstdint>

namespace tessera {

enum class ResponseType : int32_t {
    YesNo = 0,
    Confirm = 1,
};

}  // namespace tessera
