/*
 * Defines the game-wide events once for the whole program, so that code raising an event and code
 * subscribing to it share the same object.
 */
#include "core/NoticeCenter.h"

namespace tessera {

engine::Event<engine::Vec2, engine::Vec2> NoticeCenter::OnBoardSizeChange;
engine::Event<int32_t, int32_t> NoticeCenter::OnTileCollected;
engine::Event<float> NoticeCenter::OnTimeTick;
engine::Event<int32_t> NoticeCenter::LevelStarChange;
engine::Event<int32_t> NoticeCenter::LevelUpdateEvent;
engine::Event<LevelReward> NoticeCenter::OnItemChanged;
engine::Event<float> NoticeCenter::OnCameraSizeChanged;

}  // namespace tessera
