#pragma once
// A reward tile: an icon, a count and a bonus node. On the HUD the count is a booster's stock
// and the bonus node is the badge shown while that stock is empty; on the level complete screen
// the bonus node is the "x2" label. The widgets are linked before the creation step runs, as an
// authored screen gives them; the tile borrows them from its own subtree.
#include <functional>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIBase.h"

namespace tessera {

class UIItemReward : public UIBase {
  public:
    UIItemReward() = default;
    // `link` fills the widget fields before the creation step.
    explicit UIItemReward(const std::function<void(UIItemReward&)>& link) { link(*this); }

    engine::Image* icon = nullptr;
    engine::Text* textValue = nullptr;
    engine::Node* bonus = nullptr;
    engine::Text* textBonusValue = nullptr;

    // Once: clears the bonus text, hides the bonus node and enters Hide (the node stays active).
    void Init() override;
    void SetAmount(const std::string& t);
    // Writes the bonus text and shows the bonus node.
    void SetBonus(const std::string& t);
    // Shows or hides the bonus node (the empty-stock badge), text unchanged.
    void ShowBonus(bool b);
};

}  // namespace tessera
