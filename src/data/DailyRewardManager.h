#pragma once
// The daily reward calendar: which cell is today's, whether it has been collected, and the
// record of a collection. Days are local calendar days of the engine's device clock, numbered
// year x 1000 + day of the year, so they grow across year ends. Each collection on a later day
// advances one cell, however many days passed; after the 28th cell the cycle starts again.
// Paying the cell is the popup's job. The operations act on the copy made by LoadData; while
// no instance lives they do nothing and return their defaults.
#include "data/DailyItemData.h"
#include "data/DailyRewardDatas.h"
#include "data/DataAssetManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"

namespace tessera {

class DailyRewardManager
    : public DataAssetManager<DailyRewardManager, DailyRewardDatas, DailyItemData> {
  public:
    DailyRewardManager() : DataAssetManager("daily") {}

    engine::Routine LoadData() override;

    // The cell at `idx`; an index outside the list gives an empty cell (pays nothing), logged.
    static DailyItemData GetDailyData(int idx);
    // Today's day number from the device clock.
    static int GetNow();
    static int GetLastTime();
    static void SetLastTime(int lastTime);
    // Index of today's cell; `isGetReward` tells whether it has been collected.
    static int GetTodayDay(bool& isGetReward);
    // Records a collection today and advances the calendar; `data` is not consulted and nothing
    // is paid here. Always true.
    static bool GetReward(const DailyItemData& data);

    // True while today's cell is still to be collected (the main menu lights its button).
    static bool CanCollectToday();
    // Raised after each collection is recorded, so what shows the calendar's state follows it.
    static inline engine::Event<> OnRewardCollected;

    // year x 1000 + day of the year of the local date-time `local`.
    static int DayNumber(engine::DateTime local);

  private:
    // The stored `dayIndex`; a value outside the calendar reads as 0.
    int ReadDayIndex();
};

}  // namespace tessera
