#include "core/AppLifecycle.h"

#include "core/GameManager.h"
#include "engine/Engine.h"

namespace tessera {

void AppLifecycle::Awake() {
    auto& engine = GetEngine();
    focusSubscription = engine.OnApplicationFocus.Subscribe([this](bool focused) {
        inBackground = !focused;
        PauseIfInBackground();
    });
    stateSubscription = GameManager::OnGameStateChanged.Subscribe([this, &engine](GameState state) {
        engine.screenSaverAllowed = state != GameState::Play;
        // A level that starts while the window is away (its ready delay ran out behind another
        // window) pauses too; on the next frame, because the start is still setting its clock.
        if (state == GameState::Play && inBackground)
            engine.tweens
                .DelayedCall(
                    0, [this] { PauseIfInBackground(); }, true)
                .SetTarget(*this);
    });
}

void AppLifecycle::PauseIfInBackground() {
    if (!inBackground || GameManager::State() != GameState::Play) return;
    GetEngine().log.Info("Level paused: the game went to the background");
    GameManager::PauseForBackground();
}

void AppLifecycle::OnDestroy() {
    focusSubscription.Reset();
    stateSubscription.Reset();
}

}  // namespace tessera
