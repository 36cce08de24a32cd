#pragma once
// The menu fixture with the level controller, the counters and the game settings, and a rewarded
// video network that loads in half a second and plays for another half, for the screens that end a
// level.
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "board/LevelManager.h"
#include "data/ConfigStatistic.h"
#include "services/GameConfigs.h"
#include "ui/UIToast.h"

namespace tessera::testing {

class EndScreenFixture : public MenuFixture {
  protected:
    explicit EndScreenFixture(double fill = 1) : MenuFixture(QuickVideos(fill)) {
        engine.Add<ConfigStatistic>();
        engine.Add<GameConfigs>();
        levels = &engine.Add<LevelManager>();
        GameConfigs::SetRebornRemain(2);
    }

    static HeadlessEngine::Settings QuickVideos(double fill) {
        HeadlessEngine::Settings settings;
        settings.ads.fill = fill;
        settings.ads.latency = 0.5;
        settings.ads.rewardedSeconds = 0.5;
        return settings;
    }

    // Plays level record `levelId` and wins it with `stars`, the screen left to finish.
    void Win(int levelId, int stars) {
        Play();
        levels->level.ID = levelId;
        GameConfigs::SetLevelStar(stars);
        GameManager::GameComplete();
    }
    // Steps frames until `screen` has finished showing (at most three seconds).
    void WaitShown(UIBase* screen) {
        for (int i = 0; i < 180 && screen->State() != UIObjectState::ShowComplete; ++i)
            engine.Step();
        ASSERT_EQ(screen->State(), UIObjectState::ShowComplete);
    }
    void Lose() {
        if (GameManager::State() != GameState::Play) Play();
        GameManager::GameOver();
        engine.Wait(1);
    }
    // Lets a pressed video load and play to its end, then closes it.
    void FinishVideo() {
        engine.Wait(1.5);
        Press("adCloseBtn");
        engine.Wait(0.5);
    }
    std::vector<std::string> ShownToasts() {
        std::vector<std::string> out;
        for (engine::Node* child : ui->toastParent->GetNode().Children())
            if (auto* toast = child->GetComponent<UIToast>(); toast && child->ActiveSelf())
                out.push_back(toast->toastText->text);
        return out;
    }
    bool Visible(const std::string& name) { return engine->ui.FindButton(name).has_value(); }

    LevelManager* levels = nullptr;
};

}  // namespace tessera::testing
