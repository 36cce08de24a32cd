#pragma once
// Kinds of rewards and boosters; the values are stored and sent, so they never change.
#include <cstdint>

namespace tessera {

enum class ItemType : int32_t {
    None = 0,
    Undo = 1,
    Refresh = 2,
    Hint = 3,
    Coin = 4,
    Pack3 = 5,  // one of each of the three boosters
};

}  // namespace tessera
