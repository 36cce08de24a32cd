#pragma once
// The menu screens' component types for screen files: UIPause, UISetting, UIRate, UITheme,
// UITabs and UIThumbButton. Links to widgets name nodes below the component's node.
#include "engine/ui/UIComponentRegistry.h"

namespace tessera {

void RegisterMenuComponentTypes(engine::UIComponentRegistry& registry);

}  // namespace tessera
