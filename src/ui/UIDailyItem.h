#pragma once
// One cell of the daily reward popup. The widget links are set by the screen file and point at
// nodes below the cell; any may be missing.
#include "data/DailyItemData.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"

namespace tessera {

class UIDailyItem : public engine::Component {
  public:
    // Display states: a cell before today's, after it, today's to collect, today's collected.
    static constexpr int kPast = 0;
    static constexpr int kFuture = 1;
    static constexpr int kToday = 2;
    static constexpr int kTodayCollected = 3;

    engine::Text* dayText = nullptr;
    engine::Text* amountText = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* background = nullptr;
    engine::Node* clearImage = nullptr;
    engine::Node* nextDay = nullptr;
    engine::Button* clamp = nullptr;
    // Sparks played when the cell is collected.
    engine::ParticleBurst* burst = nullptr;
    DailyItemData data;

    // Fills the cell from `p`, the background picture `bg` and the display state `stt`. A
    // picture is an emoji, a PNG path, a colour "#RRGGBB[AA]" or two colours "#top #bottom".
    void SetData(const DailyItemData& p, const Sprite& bg, int stt);
    // Collects this cell when it is today's and today's reward is still to be taken: records the
    // collection, confirms with a notice, then pays the boosters. Otherwise does nothing.
    void GetReward();

    int Stt() const { return stt_; }

  private:
    int stt_ = kFuture;
};

}  // namespace tessera
