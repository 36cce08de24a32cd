#pragma once
// A notice over the current screen: icon, title, description and yes/no (or a single confirm)
// button. Taken from a pool by the screen manager and returned to it once hidden.
#include <functional>
#include <string>
#include <vector>

#include "core/NoticeType.h"
#include "core/ResponseType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIBase.h"

namespace tessera {

class UINoticePopup : public UIBase {
  public:
    engine::Image* icon = nullptr;
    engine::Text* textTile = nullptr;
    engine::Text* textDescription = nullptr;
    // One emoji per NoticeType value from 0 to Error; entry 0 is never shown.
    std::vector<std::string> sprites;
    engine::Button* yesBtn = nullptr;
    engine::Button* noBtn = nullptr;

    using UIBase::Show;
    void Show(NoticeType itemType, ResponseType response, std::string tile, std::string description,
              std::function<void()> actionYes, std::function<void()> actionNo);

  protected:
    void OnStateChange(UIObjectState state) override;
};

}  // namespace tessera
