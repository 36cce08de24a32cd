#pragma once
// Fades a UI subtree as a whole: its alpha multiplies the alpha of everything below (nested
// groups multiply). A subtree under a group that is not interactable ignores presses; one under a
// group that does not block raycasts lets the pointer through to whatever lies beneath.
#include "engine/core/Scene.h"

namespace engine {

class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
