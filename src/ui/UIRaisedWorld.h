#pragma once
// The point in the UI's drawing order where the world's raised sprites are drawn: tiles flying
// between the board and the tray, which pass over the HUD's buttons on their way and under every
// screen and popup drawn after this node. Catches no pointer.
#include "engine/ui/Graphic.h"

namespace tessera {

class UIRaisedWorld : public engine::Graphic {
  public:
    UIRaisedWorld() { raycastTarget = false; }
    void Draw(const engine::UIDrawContext& context) override;
};

}  // namespace tessera
