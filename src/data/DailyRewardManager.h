#pragma once
// The daily reward calendar's data: loaded at start-up with the other catalogues.
#include "data/DailyItemData.h"
#include "data/DataAssetManager.h"

namespace tessera {

class DailyRewardManager
    : public DataAssetManager<DailyRewardManager, DailyRewardDatas, DailyItemData> {
public:
    DailyRewardManager() : DataAssetManager("daily") {}
};

}  // namespace tessera
