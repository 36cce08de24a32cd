#pragma once
// The keyboard's shortcuts in a level: U undo, S shuffle (the refresh booster), H hint and P
// pause, each the HUD button's own click (its sound and its rules), and P again to resume from
// the pause popup. They work only while the level itself is in front: a popup over it (an
// offer, the settings) takes the keys first.
#include "engine/core/Scene.h"

namespace tessera {

class LevelKeys : public engine::Component {
  public:
    // The level in play with nothing over its HUD.
    static bool LevelInFront();
    // The pause popup on top of a paused level.
    static bool PauseInFront();

  protected:
    void Update() override;
};

}  // namespace tessera
