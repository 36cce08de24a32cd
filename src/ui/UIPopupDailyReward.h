#pragma once
// The daily reward popup: the 28-cell calendar in four rows of seven, refreshed on every show,
// with one primary button that collects today's cell while it is to be collected.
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
    // Collects today's cell; shown while it is to be collected, `collectedNote` otherwise.
    engine::Button* collectBtn = nullptr;
    engine::Node* collectedNote = nullptr;

    // Safe to call again once the links are set: binds the buttons the first time they exist.
    void Init() override;
    void SetItemSprites();
    // Today's cell as shown at the last refresh, or null.
    UIDailyItem* TodayItem() const;

  protected:
    void OnStateChange(UIObjectState state) override;
    void Update() override;

  private:
    void ShowCollectState();

    int today_ = -1;
    bool closeBound_ = false;
    bool collectBound_ = false;
};

}  // namespace tessera
