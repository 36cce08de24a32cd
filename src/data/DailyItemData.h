#pragma once
// One cell of the daily reward calendar: what it pays (`type`, `Amount`), its caption and icon.
#include "core/ItemType.h"
#include "data/GDataItem.h"
#include "data/GameDataAsset.h"

namespace tessera {

struct DailyItemData : GDataItem {
    ItemType type = ItemType::None;
    TESSERA_JSON_MEMBERS(key, id, name, description, saveInfo, sprite, Amount, type)
};

// The calendar asset (authored in assets/daily.json).
class DailyRewardDatas : public GameDataAsset<DailyItemData> {};

}  // namespace tessera
