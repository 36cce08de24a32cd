#pragma once
// The daily reward calendar asset (assets/daily.json): 28 cells, index = 7 x row + column, and
// the player's progress as two preference records whose keys and protection are authored in the
// asset: `lastTime`, the day number of the last collection (0 = never), and `dayIndex`, the
// index of the last collected cell.
#include "data/DailyItemData.h"
#include "data/GameDataAsset.h"
#include "data/PlayerPrefData.h"

namespace tessera {

// The authored form of a preference record: {"key": "...", "confidentiality": true}.
ENGINE_JSON_RECORD(PlayerPrefIntData, key, confidentiality)

class DailyRewardDatas : public GameDataAsset<DailyItemData> {
  public:
    static constexpr int kCellCount = 28;
    static constexpr int kRowLength = 7;

    PlayerPrefIntData lastTime;
    PlayerPrefIntData dayIndex;

    // Logs an error when the list does not hold exactly kCellCount cells, then waits a frame.
    engine::Routine Load(engine::Engine& engine,
                         std::function<void(DailyItemData*)> OnDone) override;
    // Makes each cell's `id` its index as decimal text.
    void OnListChange(engine::Engine& engine) override;

    ENGINE_JSON_MEMBERS(key, items, lastTime, dayIndex)
};

}  // namespace tessera
