#include "ui/UIOptionRow.h"

#include "data/GameOptions.h"

namespace tessera {

void UIOptionRow::Bind(const GameOption& option) {
    key_ = std::string(option.key);
    GetNode().SetName(key_ + "Row");
    if (label) label->text = std::string(option.label);
    if (toggle) {
        // The driver and tests find the switch by the option's key.
        toggle->GetNode().SetName(key_);
        toggleSubscription_ =
            toggle->onValueChanged.Subscribe([this](bool on) { GameOptions::Set(key_, on); });
    }
    Refresh();
}

void UIOptionRow::Refresh() {
    if (toggle) toggle->SetIsOnWithoutNotify(GameOptions::IsOn(key_));
}

}  // namespace tessera
