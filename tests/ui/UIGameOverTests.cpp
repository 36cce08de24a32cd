/*
 * Loses levels and checks the game over screen: the offer to continue by watching a video, the
 * restart button that appears late, and the home and rate buttons. The number of continues left
 * links the tests, since a finished video uses one up while a failed video or a restart leaves it
 * unchanged. Tests reach the screen through the fixture, press buttons by node name and then read
 * the game state, the screen's widgets and that counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndScreenFixture.h"
#include "ui/UIGameOver.h"

namespace tessera {
namespace {

using S = UIObjectState;

class UIGameOverTest : public testing::EndScreenFixture {
  protected:
    // As on the level complete screen, fill 1 lets a video finish and 0 makes it fail.
    explicit UIGameOverTest(double fill = 1) : EndScreenFixture(fill) {
        screen = dynamic_cast<UIGameOver*>(ui->uiGameOver);
    }
    UIGameOver* screen = nullptr;
};

class UIGameOverNoVideo : public UIGameOverTest {
  protected:
    UIGameOverNoVideo() : UIGameOverTest(0) {}
};

TEST_F(UIGameOverTest, AuthoredScreenLinksEveryWidget) {
    ASSERT_NE(screen, nullptr);
    for (engine::Button* button :
         {screen->Restart, screen->homeBtn, screen->WatchVideo, screen->Rate})
        EXPECT_NE(button, nullptr);
    EXPECT_NE(screen->textContinue, nullptr);
    EXPECT_NE(screen->ShowMe, nullptr);
    EXPECT_NE(screen->panel, nullptr);
    EXPECT_NE(screen->buttonRow, nullptr);
    EXPECT_EQ(screen->type, UIObjectType::Normal);
    EXPECT_FALSE(screen->backable);
}

TEST_F(UIGameOverTest, VideoContinuesWhileContinuesRemainThenAsksToTryAgain) {
    struct Step {
        int remainAtLoss;
        const char* text;
        bool offered;
    };
    // The game starts with two continues and each finished video takes one, so the losses find 2,
    // 1 and 0 left. The third has no offer.
    const Step steps[] = {
        {2, "Continue ?", true}, {1, "Continue ?", true}, {0, "Please try again!", false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.remainAtLoss);
        Lose();
        EXPECT_EQ(GameConfigs::RebornRemain(), step.remainAtLoss);
        EXPECT_EQ(screen->textContinue->text, step.text);
        EXPECT_EQ(Visible("reviveBtn"), step.offered);
        // Without the offer the row of buttons takes its place and the panel closes up, so no
        // gap shows where it stood.
        const float reviveTop =
            screen->WatchVideo->GetNode().GetComponent<engine::RectTransform>()->anchoredPosition.y;
        // Both layout checks compare two conditions, so they fail if the screen closes up while
        // the offer stands as well as if it stays open without one.
        EXPECT_EQ(screen->buttonRow->anchoredPosition.y == reviveTop, !step.offered);
        EXPECT_EQ(screen->panel->sizeDelta.y < 1000, !step.offered);
        // Nothing is left to press once the offer is gone, so the loop ends on the game over
        // screen.
        if (!step.offered) break;
        Press("reviveBtn");
        FinishVideo();
        EXPECT_EQ(GameManager::State(), GameState::Play);
        EXPECT_EQ(screen->State(), S::HideComplete);
        EXPECT_EQ(ui->uiGameplay->State(), S::ShowComplete);
    }
    EXPECT_EQ(GameConfigs::RebornRemain(), 0);
}

TEST_F(UIGameOverNoVideo, AFailedVideoWarnsAndLeavesTheOfferUsable) {
    Lose();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        Press("reviveBtn");
        engine.Wait(1);
        EXPECT_EQ(GameManager::State(), GameState::GameOver);
        EXPECT_EQ(ShownToasts().back(), "Load Video Error!");
        EXPECT_TRUE(Visible("reviveBtn"));
    }
    // Two failed attempts cost nothing: both continues are still there.
    EXPECT_EQ(GameConfigs::RebornRemain(), 2);
}

TEST_F(UIGameOverTest, RestartAppearsTwoSecondsAfterTheScreenHasShownAndBuildsTheLevelAgain) {
    // Starts the game over directly and waits for the end of the show transition, so the two
    // seconds can be counted from that moment.
    Play();
    GameManager::GameOver();
    WaitShown(screen);
    EXPECT_FALSE(Visible("gameOverRestartBtn"));
    // Checks at 1.9 seconds that the button is still hidden, and at 2.1 that it has appeared.
    engine.Wait(2 - 0.1);
    EXPECT_FALSE(Visible("gameOverRestartBtn"));
    engine.Wait(0.2);
    ASSERT_TRUE(Visible("gameOverRestartBtn"));
    // Drops the clips started so far, leaving only the button's click in the list read after the
    // press.
    engine.audio().TakeStartedClips();
    Press("gameOverRestartBtn");
    EXPECT_EQ(GameManager::State(), GameState::InitLevel);
    EXPECT_EQ(engine.audio().TakeStartedClips(), std::vector<std::string>{"button-click"});
    engine.Wait(1);
    EXPECT_EQ(screen->State(), S::HideComplete);
    EXPECT_EQ(GameConfigs::RebornRemain(), 2) << "a restart does not refill continues";

    // Once revealed it stays: the next game over offers it at once.
    Lose();
    EXPECT_TRUE(Visible("gameOverRestartBtn"));
}

TEST_F(UIGameOverTest, HomeGoesToTheMenuAndRateOpensTheStorePage) {
    Lose();
    Press("gameOverRateBtn");
    // Rating sets the stored flag and leaves the game on the game over screen, so the home button
    // can still be pressed afterwards.
    EXPECT_TRUE(ReviewManager::isRate());
    EXPECT_EQ(GameManager::State(), GameState::GameOver);
    Press("gameOverHomeBtn");
    EXPECT_EQ(GameManager::State(), GameState::MainMenu);
    engine.Wait(1);
    EXPECT_EQ(ui->uiMainMenu->State(), S::ShowComplete);
    EXPECT_EQ(screen->State(), S::HideComplete);
}

}  // namespace
}  // namespace tessera
