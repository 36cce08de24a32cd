#include "core/AppLifecycle.h"

#include "core/GameManager.h"
#include "engine/Engine.h"

namespace tessera {

void AppLifecycle::Awake() {
    auto& engine = GetEngine();
    focusSubscription = engine.OnApplicationFocus.Subscribe([&engine](bool focused) {
        if (focused || GameManager::State() != GameState::Play) return;
        engine.log.Info("Level paused: the game went to the background");
        GameManager::PauseForBackground();
    });
    stateSubscription = GameManager::OnGameStateChanged.Subscribe(
        [&engine](GameState state) { engine.screenSaverAllowed = state != GameState::Play; });
}

void AppLifecycle::OnDestroy() {
    focusSubscription.Reset();
    stateSubscription.Reset();
}

}  // namespace tessera
