#include "ui/UIRate.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "services/ReviewManager.h"
#include "services/SoundManager.h"
#include "ui/UIManager.h"

namespace tessera {

namespace {

constexpr engine::Color kLit{1, 1, 1, 1};
constexpr engine::Color kUnlit{0.55f, 0.5f, 0.6f, 0.45f};

}  // namespace

void UIRate::WireButtons() {
    if (isWired) return;
    isWired = true;
    if (notnowBtn) notnowBtn->AddListener([] { UIManager::BackPress(); });
    if (rateBtn)
        rateBtn->AddListener([] {
            ReviewManager::RateActive();
            UIManager::BackPress();
        });
    for (size_t i = 0; i < stars.size(); ++i)
        if (engine::Button* star = stars[i])
            star->AddListener([this, i] {
                SoundManager::Play("button-click");
                SetRating(static_cast<int>(i) + 1);
            });
}

void UIRate::Init() {
    MarkInitialised();
}

void UIRate::SetRating(int value) {
    rating = std::clamp(value, 1, 5);
    ShowRating(true);
}

void UIRate::OnStateChange(UIObjectState state) {
    UIBase::OnStateChange(state);
    if (state != UIObjectState::Show) return;
    rating = 5;
    ShowRating(false);
}

void UIRate::ShowRating(bool pop) {
    auto& tweens = GetEngine().tweens;
    for (size_t i = 0; i < stars.size(); ++i) {
        engine::Button* star = stars[i];
        if (!star) continue;
        const bool lit = static_cast<int>(i) < rating;
        if (auto* image = star->GetNode().GetComponent<engine::Image>())
            image->color = lit ? kLit : kUnlit;
        engine::Node& node = star->GetNode();
        tweens.Kill(engine::TweenTarget(node));
        node.localScale = {1, 1, 1};
        if (pop && static_cast<int>(i) + 1 == rating) {
            node.localScale = {1.3f, 1.3f, 1};
            tweens.Scale(node, {1, 1, 1}, 0.25).SetEase(engine::Ease::OutBack).SetUpdate(true);
        }
    }
}

}  // namespace tessera
