/*
 * Shows start-up progress by turning each percentage into a caption and a slider position.
 */
#include "ui/UILoading.h"

#include <cmath>
#include <cstdio>

namespace tessera {

void UILoading::Show(std::function<void()> onCompleted, bool force) {
    UpdatePercent(0);
    percentSubscription = OnUpdate.Subscribe([this](float p) { UpdatePercent(p); });
    UIBase::Show(std::move(onCompleted), force);
}

void UILoading::UpdatePercent(float p) {
    char digits[24];
    // Rounded and padded to two digits: 7.4 gives "07", 100 gives "100".
    std::snprintf(digits, sizeof digits, "%02ld", std::lround(p));
    if (textPercent) textPercent->text = std::string("Loading...") + digits + " %";
    if (slider) slider->SetValue(p / 100.0f);
}

}  // namespace tessera
