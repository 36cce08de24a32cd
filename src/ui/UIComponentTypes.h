#pragma once
// The game's UI component types that screen files may name: the element kinds (UIBase for a
// plain screen, UILoading, UIToast, UIWaiting, UINoticePopup), the transitions (UIAnimationFade,
// UIAnimationPosition, UIAnimationScale), StartLevelButton (a Button on the same node that
// starts a level) and the screens UIGameplay, UIItemReward and UIMainMenu, whose widget links and
// `items` ([{"id": n, "amount": m}]) are read before their creation step. Element fields:
// uiType (the stack role `type`), duration, backable, overide; links to widgets name nodes below
// the element. A transition drives the UIBase named by "uiBase"
// (default: the nearest one on its node or above) when it enters "UIState".
// The menu screens add UIPause, UISetting, UIRate and UITheme (elements), UITabs (a swipeable
// tab view on a DragArea) and UIThumbButton (a themes screen thumbnail).
#include "engine/ui/UIComponentRegistry.h"

namespace tessera {

void RegisterUIComponentTypes(engine::UIComponentRegistry& registry);

}  // namespace tessera
