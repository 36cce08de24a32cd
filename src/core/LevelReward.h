#pragma once
// One entry of a reward list: `amount` items of kind `id` (an ItemType value). As the payload of
// NoticeCenter::OnItemChanged, `amount` is the booster's new total stock.
#include <cstdint>

namespace tessera {

struct LevelReward {
    int32_t id = 0;
    int32_t amount = 0;
    friend bool operator==(const LevelReward&, const LevelReward&) = default;
};

}  // namespace tessera
