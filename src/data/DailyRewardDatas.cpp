/*
 * Checks the calendar's length at load and renumbers its cells; a wrong length is only logged, so
 * the load carries on with the cells there are.
 */
#include "data/DailyRewardDatas.h"

#include <string>

namespace tessera {

engine::Routine DailyRewardDatas::Load(engine::Engine& engine,
                                       std::function<void(DailyItemData*)> OnDone) {
    (void)OnDone;
    if (items.size() != kCellCount)
        engine.log.Error("Daily reward: the calendar has " + std::to_string(items.size()) +
                         " cells instead of " + std::to_string(kCellCount) +
                         "; missing cells pay nothing");
    co_await engine::WaitFrame{};
}

void DailyRewardDatas::OnListChange(engine::Engine&) {
    // Numbering starts at 0, so the last of 28 cells gets "27".
    for (size_t i = 0; i < items.size(); ++i) items[i].id = std::to_string(i);
}

}  // namespace tessera
