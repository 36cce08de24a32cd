/*
 * Wires the two buttons once. Rating calls the review manager first, then closes by the same back
 * press as declining.
 */
#include "ui/UIRate.h"

#include "services/ReviewManager.h"
#include "ui/UIManager.h"

namespace tessera {

void UIRate::WireButtons() {
    if (isWired) return;
    isWired = true;
    if (notnowBtn) notnowBtn->AddListener([] { UIManager::BackPress(); });
    if (rateBtn)
        rateBtn->AddListener([] {
            ReviewManager::RateActive();
            UIManager::BackPress();
        });
}

void UIRate::Init() {
    MarkInitialised();
}

}  // namespace tessera
