#pragma once
// A short message near the top of the screen, taken from a pool and returned to it when hidden.
// Restarting it in Init applies its content (icon of its type, text).
#include <string>
#include <vector>

#include "core/ToastType.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIBase.h"

namespace tessera {

class UIToast : public UIBase {
  public:
    ToastType toatType = ToastType::Normal;
    std::string showText;
    engine::Image* icon = nullptr;
    engine::Text* toastText = nullptr;
    // One emoji per ToastType value.
    std::vector<std::string> iconSprites;

  protected:
    void OnStateChange(UIObjectState state) override;
};

}  // namespace tessera
