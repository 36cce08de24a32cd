/*
 * Decides from the stored gift time whether a gift is due, and opens the video offer that pays a
 * random booster and restarts the wait.
 */
#include "ui/GiftOffer.h"

#include <utility>

#include "board/LevelManager.h"
#include "core/NoticeType.h"
#include "data/ConfigStatistic.h"
#include "ui/UIManager.h"

namespace tessera {

bool GiftOffer::IsDue(engine::DateTime giftTime, engine::DateTime now) {
    const double minutes = (now - giftTime).TotalMinutes();
    // Exactly 10 minutes is not due, 10.5 is. A gift time 60 minutes ahead gives -60 and waits;
    // one 1,441 minutes ahead is due.
    return minutes > kDueMinutes || minutes < -24 * 60;
}

bool GiftOffer::IsDueNow(engine::Engine& engine) {
    return IsDue(ConfigStatistic::GetGiftTime(), engine.clock.Now());
}

void GiftOffer::Open(engine::Engine& engine, std::function<void()> onReward) {
    const int r = engine.random.Range(1, 4);
    // A booster's notice icon is its item type plus 2.
    UIManager::ShowVideoPopup(
        static_cast<NoticeType>(r + 2), "Gift!", "Watch Video to get x2 items",
        [r, onReward = std::move(onReward)] {
            // The captured r pays the same booster the popup showed.
            LevelManager::SetItems(r, 2);
            if (onReward) onReward();
        },
        2);
    ConfigStatistic::SetGiftTime(engine.clock.Now());
}

}  // namespace tessera
