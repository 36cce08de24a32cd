/*
 * Hands GameManager a start-up coroutine, which then runs step by step: progress first, then the
 * catalogues one after another, and last the completion callback.
 */
#include "core/Launcher.h"

#include "board/LevelManager.h"
#include "core/GameManager.h"
#include "data/DailyRewardManager.h"
#include "data/SkinManager.h"
#include "data/ThemeManager.h"
#include "engine/Engine.h"
#include "services/SoundManager.h"

namespace tessera {

void Launcher::Start() {
    GameManager::LoadGame(
        [this](std::function<void(float)> onUpdate, std::function<void()> onComplete) {
            return Loading(std::move(onUpdate), std::move(onComplete));
        });
}

// The callbacks are taken by value so that they live in the coroutine's frame; references could
// dangle after the first wait.
engine::Routine Launcher::Loading(std::function<void(float)> OnUpdate,
                                  std::function<void()> OnComplete) {
    auto& routines = GetEngine().routines;
    // The progress is timed, not measured: 100 waits of 0.005 s ask for 0.5 s, and 100 is reported
    // before the catalogues start loading.
    for (int i = 0; i < 100; ++i) {
        if (OnUpdate) OnUpdate(static_cast<float>(i + 1));
        co_await engine::WaitRealtime{0.005};
    }
    // Each load is awaited before the next begins; a manager that does not exist is skipped.
    if (auto* skins = SkinManager::Instance()) co_await routines.Start(skins->LoadData(), *skins);
    if (auto* themes = ThemeManager::Instance())
        co_await routines.Start(themes->LoadData(), *themes);
    if (auto* daily = DailyRewardManager::Instance())
        co_await routines.Start(daily->LoadData(), *daily);
    LevelManager::LoadGameData();
    co_await engine::WaitRealtime{0.5};
    if (OnComplete) OnComplete();
    SoundManager::PlayMusic("music_bg");
}

}  // namespace tessera
