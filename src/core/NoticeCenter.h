#pragma once
// The game-wide notifications between subsystems. Each is a multicast list raised synchronously;
// subscribers keep the returned Subscription for as long as they listen.
#include <cstdint>

#include "core/LevelReward.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace tessera {

class NoticeCenter {
  public:
    NoticeCenter() = delete;

    // The built boards' size and centre offset, world units.
    static engine::Event<engine::Vec2, engine::Vec2> OnBoardSizeChange;
    // A triple of picture `id` was cleared; `trayCount` tiles are left in the tray.
    static engine::Event<int32_t, int32_t> OnTileCollected;
    // Seconds of level time left.
    static engine::Event<float> OnTimeTick;
    // The star count (0 to 3) the running level would earn now.
    static engine::Event<int32_t> LevelStarChange;
    // The player's level number.
    static engine::Event<int32_t> LevelUpdateEvent;
    // A booster's kind and new total stock.
    static engine::Event<LevelReward> OnItemChanged;
    // The camera's orthographic size, world units.
    static engine::Event<float> OnCameraSizeChanged;
};

}  // namespace tessera
