/*
 * Finds today's cell by comparing the stored day number with the clock's, and moves the stored
 * cell on when a collection is recorded. GetTodayDay only reads, while GetReward writes both
 * records without checking whether today was already collected, so a caller asks CanCollectToday
 * or GetTodayDay first.
 */
#include "data/DailyRewardManager.h"

#include <string>

namespace tessera {

engine::Routine DailyRewardManager::LoadData() {
    co_await GetEngine().routines.Start(DataAssetManager::LoadData(), *this);
}

DailyItemData DailyRewardManager::GetDailyData(int idx) {
    auto* self = Instance();
    if (!self) return {};
    const auto& items = self->Datas().items;
    if (idx < 0 || static_cast<size_t>(idx) >= items.size()) {
        self->GetEngine().log.Warning("Daily reward: no cell " + std::to_string(idx));
        return {};
    }
    return items[static_cast<size_t>(idx)];
}

int DailyRewardManager::DayNumber(engine::DateTime local) {
    // A day of the year has at most three digits, so years never overlap: 31 December 2024 is
    // 2024366 and 1 January 2025 is 2025001.
    return local.Year() * 1000 + local.DayOfYear();
}

int DailyRewardManager::GetNow() {
    auto* self = Instance();
    return self ? DayNumber(self->GetEngine().clock.Now()) : 0;
}

int DailyRewardManager::GetLastTime() {
    auto* self = Instance();
    if (!self) return 0;
    auto& engine = self->GetEngine();
    return self->Datas().lastTime.GetValue(engine.prefs, engine.log);
}

void DailyRewardManager::SetLastTime(int lastTime) {
    auto* self = Instance();
    if (!self) return;
    auto& engine = self->GetEngine();
    self->Datas().lastTime.SetValue(lastTime, engine.prefs, engine.log);
}

int DailyRewardManager::ReadDayIndex() {
    auto& engine = GetEngine();
    const int d = Datas().dayIndex.GetValue(engine.prefs, engine.log);
    if (d >= 0 && d < DailyRewardDatas::kCellCount) return d;
    // A cell index the calendar does not have restarts the cycle rather than paying nothing.
    engine.log.Warning("Daily reward: stored cell " + std::to_string(d) + " is out of range");
    return 0;
}

int DailyRewardManager::GetTodayDay(bool& isGetReward) {
    isGetReward = false;
    auto* self = Instance();
    if (!self) return 0;
    const int d = self->ReadDayIndex();
    const int last = GetLastTime();
    const int now = GetNow();
    // Before the first collection today's cell is 0, whatever index is stored.
    if (last == 0) return 0;
    // A last day later than today, as after the clock was set back, also counts as collected until
    // the clock passes it.
    if (last >= now) {
        isGetReward = true;
        return d;
    }
    // With cell 5 collected on an earlier day today's is 6, and after 27 comes 0.
    return d + 1 == DailyRewardDatas::kCellCount ? 0 : d + 1;
}

bool DailyRewardManager::GetReward(const DailyItemData&) {
    auto* self = Instance();
    if (!self) return true;
    auto& engine = self->GetEngine();
    // Read before SetLastTime overwrites it; otherwise a first collection with stored index 0
    // would record cell 1 instead of 0.
    const int last = GetLastTime();
    SetLastTime(GetNow());
    const int d = self->ReadDayIndex();
    self->Datas().dayIndex.SetValue(last == 0 || d == DailyRewardDatas::kCellCount - 1 ? 0 : d + 1,
                                    engine.prefs, engine.log);
    // Raised after both writes, so a handler that asks for today's cell gets the one just
    // recorded.
    OnRewardCollected.Raise();
    return true;
}

bool DailyRewardManager::CanCollectToday() {
    if (!Instance()) return false;
    bool collected = false;
    GetTodayDay(collected);
    return !collected;
}

}  // namespace tessera
