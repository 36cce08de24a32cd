/*
 * Slides a strip of equally wide pages behind a viewport, by tab button or by swipe. Init sizes
 * and places the pages from the viewport's width and has to run before MoveToTab, which computes
 * its target from that width. A button press and a finished swipe both end in MoveToTab, which
 * reports a changed page and slides strip and marker. A drag moves the strip directly, so running
 * slides are stopped first, and Update switches off pages outside the view.
 */
#include "ui/UITabs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"

namespace tessera {

void UITabs::Start() {
    Init();
}

void UITabs::Init() {
    if (isInit) return;
    // Set before the checks, so the first call is the only one that does the work: view, contents,
    // pages and buttons must be linked by then.
    isInit = true;
    if (!rectTransform) rectTransform = GetNode().GetComponent<engine::RectTransform>();
    if (!tabView || !tabContents) {
        GetEngine().log.Warning("UITabs: " + GetNode().Name() + " has no view or contents");
        return;
    }
    if (tabButtons.size() < tabs.size())
        GetEngine().log.Warning("UITabs: " + GetNode().Name() + " has fewer buttons than pages");
    tabSize = tabView->Size().x;
    tabContents->sizeDelta.x = tabSize;
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i]) continue;
        tabs[i]->sizeDelta.x = tabSize;
        // With a width of 800, pages 0, 1 and 2 sit at x 400, 1200 and 2000. Moving the strip to
        // -800 puts page 1 where page 0 was.
        tabs[i]->anchoredPosition = {tabSize * 0.5f + tabSize * static_cast<float>(i), 0};
        if (i < tabButtons.size() && tabButtons[i])
            tabButtons[i]->AddListener([this, i] { MoveToTab(static_cast<int>(i)); });
    }
    // Matches no page, so the first MoveToTab reports its page even when that is page 0.
    lastIndex = -1;
}

// A slide left running would write the same position as a new slide or a drag, and the two would
// pull against each other.
void UITabs::StopSlides() {
    auto& tweens = GetEngine().tweens;
    if (tabContents) tweens.Kill(engine::TweenTarget(*tabContents));
    if (tabFocus) tweens.Kill(engine::TweenTarget(*tabFocus));
}

void UITabs::MoveToTab(int index) {
    if (index < 0 || static_cast<size_t>(index) >= tabs.size()) {
        GetEngine().log.Warning("UITabs: no page " + std::to_string(index));
        return;
    }
    StopSlides();
    activeIndex = index;
    // Sliding back to the current page after a short swipe is not reported as a change. The
    // callback runs before the new slide is created.
    if (index != lastIndex) {
        if (OnTabChanged) OnTabChanged(index);
        lastIndex = index;
    }
    auto& tweens = GetEngine().tweens;
    if (engine::RectTransform* contents = tabContents) {
        // The strip itself is passed as the tween's target, which is how StopSlides finds this
        // slide again.
        tweens
            .To([contents] { return contents->anchoredPosition; },
                [contents](engine::Vec2 p) { contents->anchoredPosition = p; },
                engine::Vec2{-tabSize * static_cast<float>(index), 0}, tweenDuration, *contents)
            .SetUpdate(true);
    }
    // The marker shares the buttons' row, so sliding to the button's place puts it under it.
    engine::RectTransform* focus = tabFocus;
    // A page without a button still slides in; only the marker stays where it is.
    engine::Button* button = static_cast<size_t>(index) < tabButtons.size()
                                 ? tabButtons[static_cast<size_t>(index)]
                                 : nullptr;
    auto* buttonRect = button ? button->GetNode().GetComponent<engine::RectTransform>() : nullptr;
    if (focus && buttonRect) {
        tweens
            .To([focus] { return focus->anchoredPosition; },
                [focus](engine::Vec2 p) { focus->anchoredPosition = p; },
                engine::Vec2{buttonRect->anchoredPosition.x, focus->anchoredPosition.y},
                tweenDuration, *focus)
            .SetUpdate(true);
    }
}

void UITabs::SetDragArea(engine::DragArea* area) {
    // The old area is let go first, so a swap never leaves two areas driving the strip. Passing
    // null just detaches.
    beginSubscription.Reset();
    dragSubscription.Reset();
    endSubscription.Reset();
    if (!area) return;
    beginSubscription = area->onBeginDrag.Subscribe([this](const auto& e) { OnBeginDrag(e); });
    dragSubscription = area->onDrag.Subscribe([this](const auto& e) { OnDrag(e); });
    endSubscription = area->onEndDrag.Subscribe([this](const auto& e) { OnEndDrag(e); });
}

void UITabs::OnBeginDrag(const engine::PointerEvent& event) {
    if (!IsActiveAndEnabled() || !rectTransform || !tabContents) return;
    const auto local = rectTransform->ScreenPointToLocalPoint(event.position);
    // Without a start point no drag begins, and the later drag and end events are ignored.
    if (!local) return;
    StopSlides();
    // Offsets are measured from where the drag began, not from the last event, so small errors do
    // not add up.
    m_PointerStartLocalCursor = *local;
    m_ContentStartPosition = tabContents->anchoredPosition;
    m_Dragging = true;
}

void UITabs::OnDrag(const engine::PointerEvent& event) {
    if (!m_Dragging || !IsActiveAndEnabled()) return;
    const auto local = rectTransform->ScreenPointToLocalPoint(event.position);
    if (!local) return;
    float dx = local->x - m_PointerStartLocalCursor.x;
    const float dy = local->y - m_PointerStartLocalCursor.y;
    // The strip lags the finger, a quarter of the way, and never more than 150 units: a swipe
    // reads as a push towards the next page, not a drag of the page itself.
    const float t = std::clamp(std::fabs(dx) / (2 * MAX_SWIPE_DISTANCE), 0.0f, 1.0f);
    // If MAX_SWIPE_DISTANCE is 300, a move of 200 gives t = 1/3 and a shift of 50; from 600 on the
    // shift stays at 150. The sign is put back last.
    if (dx != 0) dx = std::copysign(engine::Lerp(0.0f, MAX_SWIPE_DISTANCE, t * 0.5f), dx);
    SetContentAnchoredPosition(m_ContentStartPosition + engine::Vec2{dx, dy});
}

void UITabs::OnEndDrag(const engine::PointerEvent& event) {
    if (!m_Dragging) return;
    // Cleared before the early return, so a release that maps to no local point still ends the
    // drag.
    m_Dragging = false;
    const auto local = rectTransform->ScreenPointToLocalPoint(event.position);
    if (!local || tabs.empty()) return;
    const float diff = local->x - m_PointerStartLocalCursor.x;
    if (std::fabs(diff) > MIN_SWIPE_DISTANCE) {
        // A swipe to the right goes to the previous page, one to the left to the next. On page 0 a
        // right swipe gives -1, which the clamp turns back into 0.
        activeIndex += diff > 0 ? -1 : 1;
        activeIndex = std::clamp(activeIndex, 0, static_cast<int>(tabs.size()) - 1);
    }
    // A swipe too short to change the page still slides the strip back into place.
    if (diff != 0) MoveToTab(activeIndex);
}

void UITabs::SetContentAnchoredPosition(engine::Vec2 position) {
    if (!tabContents) return;
    // The strip moves sideways only, so the vertical part handed over by OnDrag is dropped here.
    position.y = tabContents->anchoredPosition.y;
    const float dx = position.x - tabContents->anchoredPosition.x;
    // Shifts under about 0.00001 units are not written.
    if (dx * dx < 1e-10f) return;
    tabContents->anchoredPosition = position;
}

void UITabs::Update() {
    if (!tabView) return;
    const engine::Rect view = tabView->CanvasRect();
    for (engine::RectTransform* page : tabs) {
        if (!page) continue;
        const engine::Rect r = page->CanvasRect();
        // A pixel of slack, so a page that only touches the viewport's edge counts as outside.
        const bool overlaps = r.x < view.x + view.w - 1 && view.x + 1 < r.x + r.w;
        // Pages switched off are still measured each frame, which is how they come back on when
        // they slide into view. For a view from 0 to 800, a page starting at 790 is on and one at
        // 799.5 is off.
        page->GetNode().SetActive(overlaps);
    }
}

}  // namespace tessera
