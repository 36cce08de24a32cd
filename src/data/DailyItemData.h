#pragma once
// One cell of the daily reward calendar: what it pays (`type`, `Amount`), its caption and icon.
#include "core/ItemType.h"
#include "data/GDataItem.h"

namespace tessera {

struct DailyItemData : GDataItem {
    // Undo, Refresh, Hint or Pack3 (all three boosters); None and Coin pay nothing.
    ItemType type = ItemType::None;
    ENGINE_JSON_MEMBERS(key, id, name, description, saveInfo, sprite, Amount, type)
};

}  // namespace tessera
