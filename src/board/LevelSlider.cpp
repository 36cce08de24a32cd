/*
 * Turns the level's remaining time into a bar position and a star count, and shows the stars and
 * the level number. Awake subscribes to three notices, which drive all the updates. A time tick
 * moves the bar and stores the star count in GameConfigs, while the star marks are redrawn only
 * when LevelStarChange arrives.
 */
#include "board/LevelSlider.h"

#include <algorithm>
#include <string>

#include "core/NoticeCenter.h"
#include "engine/ui/RectTransform.h"
#include "services/GameConfigs.h"

namespace tessera {

void LevelSlider::Awake() {
    tickSubscription_ =
        NoticeCenter::OnTimeTick.Subscribe([this](float time) { OnTimeTick(time); });
    starSubscription_ =
        NoticeCenter::LevelStarChange.Subscribe([this](int32_t n) { LevelStar(n); });
    levelSubscription_ =
        NoticeCenter::LevelUpdateEvent.Subscribe([this](int32_t value) { LevelChange(value); });
}

void LevelSlider::SetStarsPosition() {
    auto* bar = slider ? slider->GetNode().GetComponent<engine::RectTransform>() : nullptr;
    if (!bar) return;
    const engine::Rect barRect = bar->CanvasRect();
    for (size_t i = 0; i < Stars.size() && i < starPoints.size(); ++i) {
        if (!Stars[i]) continue;
        auto* mark = Stars[i]->GetNode().GetComponent<engine::RectTransform>();
        engine::Node* parent = Stars[i]->GetNode().Parent();
        auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
        if (!mark || !parentRect) continue;
        // Anchored at the parent's left edge, so the mark's x is measured from there.
        const float x = barRect.x + barRect.w * starPoints[i] - parentRect->CanvasRect().x;
        mark->anchorMin.x = mark->anchorMax.x = 0;
        mark->anchoredPosition.x = x;
    }
}

int LevelSlider::StarsFor(float value, const std::vector<float>& points) {
    int stars = 0;
    // The last threshold passed wins, which is why the points must increase. With 0.2, 0.45 and
    // 0.7, a value of 0.5 gives 2 stars, and exactly 0.45 gives 1.
    for (size_t i = 0; i < points.size() && i < 3; ++i)
        if (value > points[i]) stars = static_cast<int>(i) + 1;
    return stars;
}

void LevelSlider::OnTimeTick(float time) {
    const float full = GameConfigs::levelTime();
    // A full time of zero or less gives an empty bar instead of a division by zero.
    float value = full > 0 ? time / full : 0;
    if (slider) {
        slider->SetValue(value);
        // Read back so that the stars follow the value the slider really holds; without a slider
        // the clamp below keeps the same 0 to 1 range.
        value = slider->Value();
    } else {
        value = std::clamp(value, 0.0f, 1.0f);
    }
    GameConfigs::SetLevelStar(StarsFor(value, starPoints));
}

void LevelSlider::LevelStar(int n) {
    for (size_t i = 0; i < Stars.size(); ++i) {
        engine::Image* star = Stars[i];
        if (!star) continue;
        const bool earned = static_cast<int>(i) < n;
        // The mark's own image is the unearned look and its first child the earned one, so exactly
        // one of them is switched on.
        star->enabled = !earned;
        const auto& children = star->GetNode().Children();
        if (!children.empty()) children.front()->SetActive(earned);
    }
}

void LevelSlider::LevelChange(int value) {
    if (textLevel) textLevel->text = "Level " + std::to_string(value);
}

}  // namespace tessera
