#pragma once
// The icon of a notice popup. A booster's notice type is its ItemType value plus 2.
#include <cstdint>

namespace tessera {

enum class NoticeType : int32_t {
    TextOnly = -1,
    Check = 0,
    Warning = 1,
    VideoAds = 2,
    Item1 = 3,
    Item2 = 4,
    Item3 = 5,
    Item4 = 6,
    Error = 7,
};

}  // namespace tessera
