#pragma once
// A swipeable tab view: equal-width pages side by side in a strip behind a viewport, one button
// per page and a focus marker that slides to the selected page's button. Swipes come from a
// DragArea; the strip follows the finger damped and, on release, slides to the page reached.
// Distances are design pixels; slides run on real time.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/RectTransform.h"

namespace tessera {

class UITabs : public engine::Component {
  public:
    static constexpr float MIN_SWIPE_DISTANCE = 100.0f;
    static constexpr float MAX_SWIPE_DISTANCE = 300.0f;

    // Where pointer positions are measured; this node's rect when not set.
    engine::RectTransform* rectTransform = nullptr;
    bool isInit = false;
    engine::RectTransform* tabView = nullptr;
    engine::RectTransform* tabContents = nullptr;
    // Slides along the tab buttons' row; a sibling of the buttons.
    engine::RectTransform* tabFocus = nullptr;
    std::function<void(int)> OnTabChanged;
    int lastIndex = -1;
    int activeIndex = 0;
    std::vector<engine::RectTransform*> tabs;
    std::vector<engine::Button*> tabButtons;
    float tabSize = 0;
    float tweenDuration = 0.3f;
    bool m_Dragging = false;
    engine::Vec2 m_PointerStartLocalCursor;
    engine::Vec2 m_ContentStartPosition;

    // Lays the pages out and hooks the buttons up, once; runs before the first frame.
    void Init();
    void MoveToTab(int index);
    // Listens to `area` for swipes (null: stops listening).
    void SetDragArea(engine::DragArea* area);

    void OnBeginDrag(const engine::PointerEvent& event);
    void OnDrag(const engine::PointerEvent& event);
    void OnEndDrag(const engine::PointerEvent& event);
    // Applies only x, and only when it moves by more than a hair.
    void SetContentAnchoredPosition(engine::Vec2 position);

  protected:
    void Start() override;
    // Pages wholly outside the viewport are hidden, so they never show beside it.
    void Update() override;

  private:
    void StopSlides();
    engine::Subscription beginSubscription, dragSubscription, endSubscription;
};

}  // namespace tessera
