/*
 * Fills a tile's count and bonus node, skipping widgets that are not linked.
 */
#include "ui/UIItemReward.h"

namespace tessera {

void UIItemReward::Init() {
    if (IsInit()) return;
    MarkInitialised();  // from None straight to Hide
    if (textBonusValue) textBonusValue->text.clear();
    if (bonus) bonus->SetActive(false);
    // Init itself enters Hide, but only the bonus node is switched off, so the tile stays visible.
    SetState(UIObjectState::Hide);
}

void UIItemReward::SetAmount(const std::string& t) {
    if (textValue) textValue->text = t;
}

void UIItemReward::SetBonus(const std::string& t) {
    if (textBonusValue) textBonusValue->text = t;
    if (bonus) bonus->SetActive(true);
}

void UIItemReward::ShowBonus(bool b) {
    if (bonus) bonus->SetActive(b);
}

}  // namespace tessera
