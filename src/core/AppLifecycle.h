#pragma once
// What the game does as the app goes to the background and comes back, the way a phone game
// does: a level in play pauses when the app loses focus or its window is minimised, so the
// pause popup is up when the player returns (a pause the player did not ask for, so it does not
// count towards the pause interstitial); and the screen may blank on menus but is kept awake
// while a level is in play.
#include "core/GameState.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace tessera {

class AppLifecycle : public engine::Component {
  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void PauseIfInBackground();

    bool inBackground = false;
    engine::Subscription focusSubscription;
    engine::Subscription stateSubscription;
};

}  // namespace tessera
