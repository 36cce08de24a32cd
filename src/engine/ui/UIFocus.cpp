/*
 * Moves a keyboard focus between pressable widgets and draws a ring around the focused one. Update
 * shows the ring on a focus key and hides it on a new touch; with keys pressed, Move does the
 * work, otherwise Update checks that the focused widget can still be reached. Both take candidates
 * from the UISystem's FocusTargets, whose order decides where focus starts and how Tab steps.
 * While worldTakesArrows is set, arrows clear the focus instead of moving it.
 */
#include "engine/ui/UIFocus.h"

#include <algorithm>

#include "engine/ui/FocusNavigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// Ring band and its gap to the widget, design pixels.
constexpr float kRingBand = 10;
constexpr float kRingGap = 4;

bool IsFocusKey(Key key) {
    return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right ||
           key == Key::Tab || key == Key::Enter || key == Key::Space;
}

// With several arrows pressed in one frame the first match wins, vertical before horizontal. Up is
// negative because screen y grows downwards.
std::optional<Vec2> ArrowDirection(const Input& input) {
    if (input.KeyPressed(Key::Up)) return Vec2{0, -1};
    if (input.KeyPressed(Key::Down)) return Vec2{0, 1};
    if (input.KeyPressed(Key::Left)) return Vec2{-1, 0};
    if (input.KeyPressed(Key::Right)) return Vec2{1, 0};
    return std::nullopt;
}

}  // namespace

Selectable* UIFocus::Focused() const {
    return dynamic_cast<Selectable*>(focused_.Get());
}

Rect UIFocus::FocusedRect() const {
    const Selectable* widget = Focused();
    if (!widget) return {};
    const Node& node = widget->GetNode();
    const UILayout l = RectTransform::LayoutOf(node);
    return TransformBounds(RectTransform::CanvasToScreenOf(node) * l.toCanvas, l.rect);
}

void UIFocus::Update(const Input& input, UISystem& ui) {
    // Only the ring is hidden; the focus is kept, so the next focus key carries on from the same
    // widget. A focus key in the same frame shows the ring again.
    if (input.touchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began) visible_ = false;
    const bool keyed = std::any_of(input.keys().begin(), input.keys().end(),
                                   [](const KeyPress& k) { return IsFocusKey(k.key); });
    if (keyed) {
        visible_ = true;
        Move(input, ui);
        return;
    }
    if (!visible_) return;
    // What had the focus may have gone under a popup or away with its screen.
    Selectable* widget = Focused();
    // The focus holds while a press at the widget's centre would still reach that widget; anything
    // covering that point takes it away.
    if (widget && ui.PressTargetAt(FocusedRect().Center()) == widget) return;
    Set(nullptr);
    if (worldTakesArrows) return;
    const std::vector<FocusTarget> targets = ui.FocusTargets();
    if (!targets.empty()) Set(targets.front().widget);
}

void UIFocus::Move(const Input& input, UISystem& ui) {
    const std::optional<Vec2> arrow = ArrowDirection(input);
    const bool tab = input.KeyPressed(Key::Tab);
    const bool submit = input.KeyPressed(Key::Enter) || input.KeyPressed(Key::Space);
    if (arrow && worldTakesArrows) {
        Set(nullptr);
        return;
    }
    const std::vector<FocusTarget> targets = ui.FocusTargets();
    auto at = std::find_if(targets.begin(), targets.end(),
                           [&](const FocusTarget& t) { return t.widget == Focused(); });
    // Nothing is focused, or the focused widget is no longer among the targets.
    if (at == targets.end()) {
        Set(nullptr);
        // The first focus key only shows where the focus starts; Enter then presses it. In the
        // world's hands it stays there, Tab excepted.
        if (targets.empty() || (worldTakesArrows && !tab)) return;
        const bool back = tab && input.KeyPressed(Key::Tab, true);
        Set(back ? targets.back().widget : targets.front().widget);
        return;
    }
    Selectable* widget = at->widget;
    // Checked first, so a submit key wins over Tab or an arrow pressed in the same frame.
    if (submit) {
        widget->Submit();
    } else if (tab) {
        const auto i = static_cast<size_t>(at - targets.begin());
        const size_t n = targets.size();
        const bool back = input.KeyPressed(Key::Tab, true);
        // Wraps at both ends: with 4 targets, back from 0 gives (0 + 4 - 1) % 4 = 3. Adding n
        // first keeps the unsigned index from dropping below zero.
        Set(targets[back ? (i + n - 1) % n : (i + 1) % n].widget);
    } else if (auto* slider = dynamic_cast<Slider*>(widget); slider && arrow && arrow->y == 0) {
        // Left and right adjust a focused slider, so Tab or a vertical arrow is needed to leave
        // it. SetValue clamps, so pushing past an end raises no event.
        slider->SetValue(slider->Value() + arrow->x * kSliderStep);
    } else if (arrow) {
        // Filled in the order of targets, so the index found among the centres also picks the
        // target.
        std::vector<Vec2> centres;
        centres.reserve(targets.size());
        for (const FocusTarget& t : targets) centres.push_back(t.screenRect.Center());
        if (const auto next = NearestInDirection(at->screenRect.Center(), centres, *arrow))
            Set(targets[*next].widget);
    }
}

void UIFocus::Draw(Renderer& renderer, float scale) {
    if (!visible_ || !Focused()) return;
    // Built on the first visible draw, so a UI never driven by keys creates no ring.
    if (!ring_) ring_ = std::make_unique<FocusRing>(renderer);
    ring_->Draw(FocusedRect(), kRingBand * scale, kRingGap * scale);
}

}  // namespace engine
