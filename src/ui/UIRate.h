#pragma once
// The rate popup: "rate" opens the store page, "later" closes it. Its stars are decoration.
#include "engine/ui/Button.h"
#include "ui/UIBase.h"

namespace tessera {

class UIRate : public UIBase {
  public:
    engine::Button* notnowBtn = nullptr;
    engine::Button* rateBtn = nullptr;

    // Hooks the present buttons up once; the screen file sets the links first.
    void WireButtons();

    // Claims the element before the base initialisation: the popup stays in None until it is
    // first shown or hidden.
    void Init() override;

  private:
    bool isWired = false;
};

}  // namespace tessera
