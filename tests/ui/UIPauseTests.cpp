/*
 * Checks the pause popup together with the game state and the clock. The fixture starts play and
 * pauses it, so a test begins with the popup shown and the time scale at 0. The ways out of the
 * popup are then tried in turn: its buttons, the back press and the settings opened over it. State
 * and clock change at once, while the popup needs a wait to finish hiding.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "ui/UIPause.h"

namespace tessera {
namespace {

using S = UIObjectState;

class UIPauseTest : public testing::MenuFixture {
  protected:
    UIPauseTest() {
        Play();
        GameManager::Pause();
        // The popup completes its show during this wait although the time scale is 0, so its
        // transition does not depend on game time.
        engine.Wait(1);
    }
};

TEST_F(UIPauseTest, PauseShowsThePopupOverAStoppedClock) {
    EXPECT_EQ(GameManager::State(), GameState::Pause);
    EXPECT_EQ(ui->uiPause->State(), S::ShowComplete);
    EXPECT_EQ(engine->time.timeScale(), 0);
}

TEST_F(UIPauseTest, ContinueAndCloseResumePlayAtFullSpeedAndCloseThePopup) {
    for (const char* button : {"continueBtn", "pauseCloseBtn"}) {
        SCOPED_TRACE(button);
        // The first button has already resumed play, so the second pass has to pause again; the
        // first pass finds the game paused by the fixture.
        if (GameManager::State() != GameState::Pause) {
            GameManager::Pause();
            engine.Wait(1);
        }
        Press(button);
        // Read before any wait: play and full speed return with the press itself, and only the
        // popup takes time to go.
        EXPECT_EQ(GameManager::State(), GameState::Play);
        EXPECT_EQ(engine->time.timeScale(), 1);
        engine.Wait(1);
        EXPECT_EQ(ui->uiPause->State(), S::HideComplete);
    }
}

TEST_F(UIPauseTest, RestartBuildsTheLevelAgainAndHomeGoesToTheMainMenu) {
    Press("restartBtn");
    EXPECT_EQ(GameManager::State(), GameState::InitLevel);
    engine.Wait(1);
    EXPECT_EQ(ui->uiPause->State(), S::HideComplete);

    // Restart leaves the game in InitLevel, so the test reports the level as ready itself before
    // it can pause a second time.
    GameManager::GameReady(0);
    engine.Wait(1);
    GameManager::Pause();
    engine.Wait(1);
    Press("homeBtn");
    EXPECT_EQ(GameManager::State(), GameState::MainMenu);
    engine.Wait(1);
    EXPECT_EQ(ui->uiMainMenu->State(), S::ShowComplete);
    EXPECT_EQ(ui->uiPause->State(), S::HideComplete);
}

TEST_F(UIPauseTest, AnythingThatHidesThePopupWhilePausedResumesPlay) {
    // No button of the popup is involved: hiding it is enough to resume.
    UIManager::BackPress();
    engine.Wait(1);
    EXPECT_EQ(GameManager::State(), GameState::Play);
    EXPECT_EQ(engine->time.timeScale(), 1);
}

TEST_F(UIPauseTest, OpeningTheSettingsResumesPlayUnderThemAndKeepsThemOpen) {
    Press("pauseSettingBtn");
    engine.Wait(1);
    EXPECT_EQ(GameManager::State(), GameState::Play);
    EXPECT_EQ(ui->uiPause->State(), S::HideComplete);
    // The back press of resuming came while the settings were still showing.
    EXPECT_EQ(ui->uiSetting->State(), S::ShowComplete);
    Press("settingCloseBtn");
    engine.Wait(1);
    EXPECT_EQ(ui->uiSetting->State(), S::HideComplete);
    EXPECT_EQ(GameManager::State(), GameState::Play);
}

}  // namespace
}  // namespace tessera
