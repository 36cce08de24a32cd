#pragma once
// Tells the player, once a run, that progress cannot be saved right now (a full disk, a save
// folder that does not take writes). The store keeps the changes and writes them when it can;
// the notice waits for a settled screen (the main menu or the end of a level), so no screen
// opening at the same moment hides it and no level clock runs under it.
#include "engine/core/Scene.h"

namespace tessera {

class SaveWarning : public engine::Component {
  public:
    static constexpr const char* kTitle = "Not Saved";
    static constexpr const char* kDescription =
        "Your progress cannot be saved right now. The game keeps it and saves it as soon as "
        "it can.";

  protected:
    void Update() override;

  private:
    bool told_ = false;
};

}  // namespace tessera
