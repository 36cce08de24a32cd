#pragma once
// The daily reward popup: the 28-cell calendar in four rows of seven, refreshed on every show.
#include <array>
#include <vector>

#include "data/GDataItem.h"
#include "engine/ui/Button.h"
#include "ui/UIBase.h"
#include "ui/UIDailyItem.h"

namespace tessera {

class UIPopupDailyReward : public UIBase {
  public:
    // The cells in calendar order (index = 7 x row + column); borrowed from the screen's tree.
    std::vector<UIDailyItem*> items;
    // [0] an ordinary cell's background, [1] the seventh cell of each row.
    std::array<Sprite, 2> spritesItemBackground;
    engine::Button* close = nullptr;

    void Init() override;
    void SetItemSprites();

  protected:
    void OnStateChange(UIObjectState state) override;
};

}  // namespace tessera
