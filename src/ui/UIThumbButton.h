#pragma once
// One catalogue item on the themes screen: its picture, a tap target, a mark while it is the
// current item and an overlay while it is not available.
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tessera {

class UIThumbButton : public engine::Component {
  public:
    std::string id;
    engine::RectTransform* rectTransform = nullptr;
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
    engine::Node* deactive = nullptr;
    engine::Node* select = nullptr;
    // Shown for an item its catalogue marks (a skin safe for colour-blind players); optional.
    engine::Node* badge = nullptr;
    // The item's name under the picture; optional.
    engine::Text* label = nullptr;

    // A PNG path under the assets folder (ends in ".png") or one emoji.
    void SetImage(const std::string& sprite);
    void SetActive(bool b);
    void SetSelect(bool b);
    void SetBadge(bool b);
    bool HasBadge() const;
    void SetLabel(const std::string& text);
    void AddListener(std::function<void()> action);
    bool IsSelected() const;

  protected:
    void Awake() override;
};

}  // namespace tessera
