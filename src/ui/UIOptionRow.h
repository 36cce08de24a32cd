#pragma once
// One switch on the options page: its label and its on/off toggle, bound to one entry of the
// options list. Flipping the toggle stores the choice; a choice changed elsewhere moves the
// toggle without storing it again.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace tessera {

struct GameOption;

class UIOptionRow : public engine::Component {
  public:
    engine::Text* label = nullptr;
    engine::Toggle* toggle = nullptr;

    // Shows `option` and names the row and its toggle after the option's key.
    void Bind(const GameOption& option);
    const std::string& Key() const { return key_; }
    // Shows the stored choice.
    void Refresh();

  private:
    std::string key_;
    engine::Subscription toggleSubscription_;
};

}  // namespace tessera
