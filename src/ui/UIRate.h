#pragma once
// The rate popup: five stars the player can tap to pick a rating, "rate" to open the store
// page, "later" to close it.
#include <vector>

#include "engine/ui/Button.h"
#include "ui/UIBase.h"

namespace tessera {

class UIRate : public UIBase {
  public:
    engine::Button* notnowBtn = nullptr;
    engine::Button* rateBtn = nullptr;
    // In order, one to five; each draws its own star Image on its node.
    std::vector<engine::Button*> stars;
    // Stars lit, 1 to 5; the popup opens with all five lit.
    int rating = 5;

    // Hooks the present buttons up once; the screen file sets the links first.
    void WireButtons();
    // Lights the first `value` stars (clamped to 1..5) and pops the one tapped.
    void SetRating(int value);

    // Claims the element before the base initialisation: the popup stays in None until it is
    // first shown or hidden.
    void Init() override;

  protected:
    void OnStateChange(UIObjectState state) override;

  private:
    void ShowRating(bool pop);
    bool isWired = false;
};

}  // namespace tessera
