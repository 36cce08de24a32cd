/*
 * Wins levels and checks what the level complete screen does: it advances the stored level number,
 * pays boosters, reveals stars and reward tiles, and offers doubling by video, a rate popup, next
 * and home. Two numbers steer a win. The stored level decides which rewards are due, and the
 * record passed to Win decides whether the level counts as new or as a replay that pays nothing.
 * Tests therefore set the stored level first, win with a fresh record, wait for the screen, and
 * compare booster stock and visible widgets.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "EndScreenFixture.h"
#include "ui/UIGameComplete.h"

namespace tessera {
namespace {

using S = UIObjectState;

// A snapshot by value in the order undo, refresh, hint, so two calls can be compared as a whole.
std::array<int, 3> Stock() {
    return {ConfigStatistic::Undo(), ConfigStatistic::Refresh(), ConfigStatistic::Hint()};
}

class UIGameCompleteTest : public testing::EndScreenFixture {
  protected:
    // The fill value goes to the fixture: with 1 a requested video can be finished, with 0 it
    // fails to load. The cast gives null for a screen of another type, which the first test below
    // asserts against.
    explicit UIGameCompleteTest(double fill = 1) : EndScreenFixture(fill) {
        screen = dynamic_cast<UIGameComplete*>(ui->uiGameComplete);
    }
    int StarsShown() {
        int shown = 0;
        for (engine::Image* star : screen->Stars) shown += star->GetNode().ActiveSelf() ? 1 : 0;
        return shown;
    }
    // Tile index 0 stands for item id 1, so the result can be compared with ids directly.
    std::vector<int> TilesShown() {
        std::vector<int> ids;
        for (size_t i = 0; i < screen->uiItemRewards.size(); ++i)
            if (screen->uiItemRewards[i]->GetNode().ActiveSelf()) ids.push_back(int(i) + 1);
        return ids;
    }
    engine::Node& X2() { return screen->clarmBtn->GetNode(); }

    UIGameComplete* screen = nullptr;
};

class UIGameCompleteNoVideo : public UIGameCompleteTest {
  protected:
    // No video is available with fill 0, which drives the failure path of the doubling button.
    UIGameCompleteNoVideo() : UIGameCompleteTest(0) {}
};

TEST_F(UIGameCompleteTest, AuthoredScreenLinksEveryWidget) {
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Stars.size(), 3u);
    EXPECT_EQ(screen->starFxs.size(), 3u);
    ASSERT_EQ(screen->uiItemRewards.size(), 3u);
    // Cast to a common pointer type so widgets of different classes fit in one list; only whether
    // they are null matters.
    for (const void* p :
         {static_cast<const void*>(screen->otherFx), static_cast<const void*>(screen->clarmBtn),
          static_cast<const void*>(screen->nextBtn), static_cast<const void*>(screen->homeBtn)})
        EXPECT_NE(p, nullptr);
    for (UIItemReward* tile : screen->uiItemRewards) {
        ASSERT_NE(tile, nullptr);
        EXPECT_NE(tile->bonus, nullptr);
        EXPECT_NE(tile->textBonusValue, nullptr);
    }
    // Kept on display under the popups that open over it: hiding would reset it and showing
    // it again would advance the level once more.
    EXPECT_EQ(screen->type, UIObjectType::SceneUI);
}

TEST_F(UIGameCompleteTest, NewLevelsRewardsArePaidOnceTheScreenHasShownAndAReplayPaysNothing) {
    ConfigStatistic::SetLevel(1);
    const auto before = Stock();
    Win(1, 3);
    // The HUD leaves first; the screen then runs its show transition.
    for (int i = 0; i < 60 && screen->State() != S::WaitToDo; ++i) engine.Step();
    // The loop gives up after 60 steps, so a screen that does not start showing fails here and the
    // test cannot hang. At this point the level is already 2 while the boosters are still unpaid.
    ASSERT_EQ(screen->State(), S::WaitToDo);
    EXPECT_EQ(ConfigStatistic::Level(), 2);
    EXPECT_EQ(Stock(), before) << "paid before the screen finished showing";
    WaitShown(screen);
    // Going from level 1 to level 2 pays one of each booster.
    EXPECT_EQ(Stock(), (std::array<int, 3>{before[0] + 1, before[1] + 1, before[2] + 1}));
    // Looks again two seconds later to catch a second payment made while the stars and tiles
    // appear.
    engine.Wait(2);
    EXPECT_EQ(Stock(), (std::array<int, 3>{before[0] + 1, before[1] + 1, before[2] + 1}));
    EXPECT_EQ(TilesShown(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(X2().ActiveSelf());

    // The same level record again: the stored number still advances (to 3, whose rewards would
    // be every booster), but nothing is paid, shown or offered.
    Press("nextBtn");
    engine.Wait(1);
    Win(1, 3);
    engine.Wait(3);
    EXPECT_EQ(ConfigStatistic::Level(), 3);
    EXPECT_EQ(Stock(), (std::array<int, 3>{before[0] + 1, before[1] + 1, before[2] + 1}));
    EXPECT_TRUE(TilesShown().empty());
    EXPECT_FALSE(X2().ActiveSelf());
    EXPECT_TRUE(Visible("nextBtn"));
}

TEST_F(UIGameCompleteTest, RewardsShownAreThoseOfTheIncrementedLevelNumber) {
    struct Case {
        int stored;
        std::vector<int> tiles;
    };
    // 4 -> 5: undo only; 6 -> 7: refresh only; 3 -> 4: an even level has none.
    const Case cases[] = {{4, {1}}, {6, {2}}, {3, {}}};
    // Each win needs a record not used before; a repeated one counts as a replay and would show no
    // tiles.
    int record = 10;
    for (const Case& c : cases) {
        ConfigStatistic::SetLevel(c.stored);
        // Going from 4 to 5 would otherwise open the rate popup over the screen.
        ReviewManager::SetIsRate(true);
        Win(record++, 1);
        engine.Wait(2);
        EXPECT_EQ(TilesShown(), c.tiles) << c.stored;
        EXPECT_EQ(X2().ActiveSelf(), !c.tiles.empty()) << c.stored;
        Press("nextBtn");
        engine.Wait(1);
    }
}

TEST_F(UIGameCompleteTest, AWinAtTheHighestLevelNumberKeepsIt) {
    // Adding one to the largest int would overflow, so the stored number has to stay where it is
    // while the screen still works.
    ConfigStatistic::SetLevel(std::numeric_limits<int>::max());
    ReviewManager::SetIsRate(true);
    Win(10, 2);
    engine.Wait(2);
    EXPECT_EQ(ConfigStatistic::Level(), std::numeric_limits<int>::max());
    EXPECT_TRUE(Visible("nextBtn"));
}

TEST_F(UIGameCompleteTest, StarsPopInOneByOneThenTheButtonsFollowHalfASecondLater) {
    ReviewManager::SetIsRate(true);
    for (int stars = 0; stars <= 3; ++stars) {
        SCOPED_TRACE(stars);
        Win(100 + stars, stars);
        WaitShown(screen);
        engine.Step();
        EXPECT_EQ(StarsShown(), stars > 0 ? 1 : 0);
        // Stars come 0.3 seconds apart and the buttons 0.5 after that: 0.5 seconds for no stars,
        // 1.4 for three.
        const double buttonsAt = 0.3 * stars + 0.5;
        // Stops 0.1 seconds short of the buttons, when all the stars must already be out. The
        // later wait of 0.25 goes 0.15 past that moment.
        engine.Wait(buttonsAt - 0.1);
        EXPECT_EQ(StarsShown(), stars);
        EXPECT_FALSE(screen->nextBtn->GetNode().ActiveSelf());
        engine.Wait(0.25);
        EXPECT_TRUE(Visible("nextBtn"));
        EXPECT_TRUE(Visible("completeHomeBtn"));
        for (int i = 0; i < stars; ++i)
            EXPECT_EQ(screen->Stars[size_t(i)]->GetNode().localScale, (engine::Vec3{1, 1, 1}));
        Press("nextBtn");
        engine.Wait(1);
    }
}

TEST_F(UIGameCompleteTest, DoublingVideoPaysEveryRewardAgainAndMarksTheTiles) {
    ConfigStatistic::SetLevel(1);
    const auto before = Stock();
    Win(1, 3);
    engine.Wait(2);
    Press("x2Btn");
    // The button is disabled as soon as it is pressed, before the video has ended, and the reward
    // has not yet been doubled.
    EXPECT_FALSE(screen->clarmBtn->interactable);
    FinishVideo();
    // The win paid one of each booster and the video pays the same again, so the stock is two
    // above the start.
    EXPECT_EQ(Stock(), (std::array<int, 3>{before[0] + 2, before[1] + 2, before[2] + 2}));
    for (UIItemReward* tile : screen->uiItemRewards) {
        EXPECT_EQ(tile->textBonusValue->text, "x2");
        EXPECT_TRUE(tile->bonus->ActiveSelf());
    }
    EXPECT_EQ(ShownToasts(), std::vector<std::string>{"x2 Reward!"});
    // The button's node stays active after the payment while Visible reports false, so the two
    // checks are not interchangeable.
    EXPECT_TRUE(X2().ActiveSelf());
    EXPECT_FALSE(Visible("x2Btn")) << "a paid doubling cannot be pressed again";
}

TEST_F(UIGameCompleteNoVideo, AFailedDoublingVideoPaysNothingAndCanBeTriedAgain) {
    ConfigStatistic::SetLevel(1);
    Win(1, 3);
    engine.Wait(2);
    // Taken after the ordinary rewards were paid, so any further change would come from the failed
    // video.
    const auto paid = Stock();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        Press("x2Btn");
        engine.Wait(1.5);
        EXPECT_EQ(Stock(), paid);
        EXPECT_EQ(ShownToasts().size(), size_t(attempt));
        EXPECT_EQ(ShownToasts().back(), "Load Video Failed!");
        // The offer has to come back after a failure, or the second round of this loop could not
        // press it.
        EXPECT_TRUE(Visible("x2Btn")) << attempt;
    }
    for (UIItemReward* tile : screen->uiItemRewards) EXPECT_FALSE(tile->bonus->ActiveSelf());
}

TEST_F(UIGameCompleteTest, RatePopupOpensOverTheScreenAfterWinningIntoAMultipleOfFive) {
    struct Case {
        int stored;
        bool rated;
        bool opens;
    };
    // The popup depends on the number reached: 4 to 5 opens it, 5 to 6 does not, and 9 to 10 opens
    // it only while the game is not yet rated.
    const Case cases[] = {{4, false, true}, {5, false, false}, {9, true, false}, {9, false, true}};
    int record = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ConfigStatistic::SetLevel(c.stored);
        ReviewManager::SetIsRate(c.rated);
        Win(record++, 2);
        engine.Wait(3);
        EXPECT_EQ(ui->uiRate->State() == S::ShowComplete, c.opens);
        EXPECT_EQ(screen->State(), S::ShowComplete) << "the level complete screen stays beneath";
        EXPECT_TRUE(screen->nextBtn->GetNode().ActiveSelf());
        GameManager::Restart();
        engine.Wait(1);
    }
}

TEST_F(UIGameCompleteTest, NextStartsTheStoredLevelAndHomeGoesToTheMenu) {
    Win(1, 3);
    engine.Wait(3);
    Press("nextBtn");
    // The game state changes within the press itself; the screen takes longer to hide, hence the
    // wait before its state is checked.
    EXPECT_EQ(GameManager::State(), GameState::InitLevel);
    engine.Wait(1);
    EXPECT_EQ(screen->State(), S::HideComplete);

    Win(2, 3);
    engine.Wait(3);
    Press("completeHomeBtn");
    EXPECT_EQ(GameManager::State(), GameState::MainMenu);
    engine.Wait(1);
    EXPECT_EQ(ui->uiMainMenu->State(), S::ShowComplete);
}

}  // namespace
}  // namespace tessera
