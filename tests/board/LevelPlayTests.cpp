/*
 * Plays levels in the whole game scene on a headless engine and checks picking, the timer, winning
 * and losing, rewards and the boosters. A test starts a level by number, acts through the static
 * calls of LevelManager and GameManager, and lets the engine run the frames in which tiles move,
 * triples clear and the state changes. A check made before such a wait sees the move under way,
 * and one made after it sees the settled board, so the lengths of the waits are part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "GameFixture.h"
#include "board/LevelManager.h"
#include "board/LevelSlider.h"
#include "board/Tile.h"
#include "board/TileTray.h"
#include "core/GameManager.h"
#include "core/ItemType.h"
#include "core/NoticeCenter.h"
#include "data/ConfigStatistic.h"
#include "scene/GameScene.h"
#include "services/GameConfigs.h"
#include "ui/UIManager.h"
#include "ui/UINoticePopup.h"

using namespace tessera;

namespace {

// The whole game scene, loaded to its main menu; levels are started at a chosen level number.
class LevelPlayTest : public ::testing::Test {
  protected:
    LevelPlayTest() : scene(*engine) { engine.Wait(3); }

    LevelManager& Levels() { return *LevelManager::Instance(); }
    TileTray& Tray() { return *Levels().tray.Get(); }

    // The level number has to be stored before InitLevel, which takes no argument. A failed
    // ASSERT_EQ ends just this helper; the calling test runs on.
    void StartLevel(int number) {
        ConfigStatistic::SetLevel(number);
        GameManager::InitLevel();
        engine.Wait(0.5);
        ASSERT_EQ(GameManager::State(), GameState::Play);
    }

    // A free board tile, preferring the picture `id`; null when none is free.
    Tile* FreeTile(int id = -1) {
        // Remembers the first free tile as a fallback while the search for the wanted picture goes
        // on. With -1 the fallback is what the caller gets.
        Tile* any = nullptr;
        for (Tile* tile : Levels().Tiles()) {
            if (tile->isLock()) continue;
            if (tile->ID() == id) return tile;
            if (!any) any = tile;
        }
        return any;
    }

    // Picks free tiles, at most two of each picture, until the tray is full.
    void FillTrayWithoutTriples() {
        // With at most two tiles of a picture no triple can form, so nothing clears and the tray
        // reaches trayCapacity. The board is searched again for each pick, since a pick may
        // uncover other tiles.
        std::map<int, int> taken;
        while (static_cast<int>(Tray().Tiles().size()) < Tray().trayCapacity) {
            Tile* pick = nullptr;
            for (Tile* tile : Levels().Tiles())
                if (!tile->isLock() && taken[tile->ID()] < 2) {
                    pick = tile;
                    break;
                }
            ASSERT_NE(pick, nullptr);
            ++taken[pick->ID()];
            LevelManager::PickTile(pick, false);
            engine.Step();
        }
        // Gives the last tiles time to land and the loss to be declared; callers check for
        // GameOver straight afterwards.
        engine.Wait(0.6);
    }

    // Takes the recent lines out of the log, so a test drops older lines before the action it
    // watches and asks once.
    bool Logged(const std::string& text) {
        for (const auto& line : engine.log.TakeRecent())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // The scene is built on the engine, so the engine must be declared first; it is then also
    // destroyed last.
    tessera::testing::HeadlessEngine engine;
    GameScene scene;
};

TEST_F(LevelPlayTest, CoveredTileIsRefusedWithItsPositionLogged) {
    StartLevel(1);
    const std::vector<Tile*> board = Levels().Tiles();
    auto covered = std::find_if(board.begin(), board.end(), [](Tile* t) { return t->isLock(); });
    ASSERT_NE(covered, board.end());
    Tile* tile = *covered;
    const size_t before = Levels().Tiles().size();
    engine.log.TakeRecent();

    LevelManager::PickTile(tile, false);

    EXPECT_TRUE(Logged("Tile: ("));
    EXPECT_EQ(Levels().Tiles().size(), before);
    EXPECT_TRUE(Tray().Tiles().empty());
    EXPECT_FALSE(tile->onTray);
}

TEST_F(LevelPlayTest, RefusedPickLeavesTheTileOnTheBoard) {
    StartLevel(30);
    FillTrayWithoutTriples();
    ASSERT_EQ(GameManager::State(), GameState::GameOver);
    // This tile is free, so it is the lost game and not a cover that makes the pick fail.
    Tile* extra = FreeTile();
    ASSERT_NE(extra, nullptr);
    const size_t before = Levels().Tiles().size();

    LevelManager::PickTile(extra, false);

    EXPECT_EQ(Levels().Tiles().size(), before);
    EXPECT_FALSE(extra->onTray);
}

TEST_F(LevelPlayTest, TimerRunsOnlyInPlayAndCollectedTriplesAddTheBonus) {
    StartLevel(1);
    const float full = GameConfigs::levelTime();
    EXPECT_NEAR(Levels().levelTime, full, 0.6f);
    engine.Wait(1);
    const float afterSecond = Levels().levelTime;
    // StartLevel has waited half a second and this test one more, hence 1.5; the tolerance covers
    // the part of the first wait that passed before Play began.
    EXPECT_NEAR(afterSecond, full - 1.5f, 0.6f);

    GameManager::Pause();
    engine.Wait(1);
    EXPECT_FLOAT_EQ(Levels().levelTime, afterSecond);
    GameManager::UnPause();

    Levels().levelTime = 10;
    // Raised by hand in place of a collected triple. The time goes from 10 to 13, a bonus of 3,
    // and no frame runs in between that could take time off.
    NoticeCenter::OnTileCollected.Raise(0, 2);  // tiles remain: the level goes on
    EXPECT_FLOAT_EQ(Levels().levelTime, 13);
    EXPECT_EQ(GameManager::State(), GameState::Play);
}

TEST_F(LevelPlayTest, TimeRunningOutEmptiesTheBarAndTheStarsButNotTheLevel) {
    StartLevel(1);
    // The wait is ten times the time left, so the check for exactly 0 also shows that the time
    // does not go negative.
    Levels().levelTime = 0.05f;
    engine.Wait(0.5);
    EXPECT_EQ(Levels().levelTime, 0);
    EXPECT_EQ(GameConfigs::levelStar(), 0);
    EXPECT_EQ(GameManager::State(), GameState::Play);
}

TEST(LevelSlider, StarsFollowTheThresholdsStrictly) {
    // A star is earned for each threshold the value exceeds: 0.71 passes all three, while 0.7
    // passes just 0.2 and 0.45 and gives 2.
    const std::vector<float> points{0.2f, 0.45f, 0.7f};
    struct Case {
        float value;
        int stars;
    };
    for (const Case c : {Case{1, 3}, Case{0.71f, 3}, Case{0.7f, 2}, Case{0.46f, 2}, Case{0.45f, 1},
                         Case{0.21f, 1}, Case{0.2f, 0}, Case{0, 0}})
        EXPECT_EQ(LevelSlider::StarsFor(c.value, points), c.stars) << c.value;
}

TEST_F(LevelPlayTest, LastTripleWinsThroughWaitToAfterHalfASecond) {
    StartLevel(1);
    for (int guard = 0; guard < 100 && Levels().Tiles().size() > 1; ++guard) {
        // Asks for the picture at the left end of the tray, so that started triples are finished
        // before the tray fills up. The guard ends the loop if the board stops shrinking.
        const int wanted = Tray().Tiles().empty() ? -1 : Tray().Tiles().front()->ID();
        LevelManager::PickTile(FreeTile(wanted), false);
        engine.Wait(0.5);
    }
    ASSERT_EQ(Levels().Tiles().size(), 1u);
    LevelManager::PickTile(Levels().Tiles().front(), false);
    engine.Wait(0.45);  // landed and cleared
    EXPECT_EQ(GameManager::State(), GameState::WaitTo);
    // Together with the wait before it, this is 0.95 seconds after the pick, enough for landing,
    // clearing and the half second spent in WaitTo.
    engine.Wait(0.5);
    EXPECT_EQ(GameManager::State(), GameState::GameComplete);
}

TEST_F(LevelPlayTest, ContinueTakesFourTilesBackAndKeepsTheTimeLeft) {
    StartLevel(30);
    FillTrayWithoutTriples();
    ASSERT_EQ(GameManager::State(), GameState::GameOver);
    // The tray's tiles in order of arrival, read before Continue changes them. The first three
    // stay, so the entries from index 3 on are the ones sent back.
    std::vector<Tile*> arrivals = Tray().StackTiles();
    const float timeLeft = Levels().levelTime;
    const size_t boardBefore = Levels().Tiles().size();

    GameManager::Continue();
    // The busy flag is set at once and must be cleared again when the tiles have returned.
    EXPECT_TRUE(Levels().isDoAcction);
    engine.Wait(0.6);

    EXPECT_EQ(Tray().Tiles().size(), 3u);
    EXPECT_EQ(Levels().Tiles().size(), boardBefore + 4);
    for (size_t i = 3; i < arrivals.size(); ++i) {
        EXPECT_FALSE(arrivals[i]->onTray);
        const engine::Vec3 at = arrivals[i]->Tf->localPosition;
        EXPECT_NEAR(at.x, arrivals[i]->boardLocalPosition.x, 1e-4);
        EXPECT_NEAR(at.y, arrivals[i]->boardLocalPosition.y, 1e-4);
    }
    EXPECT_FALSE(Levels().isDoAcction);
    EXPECT_EQ(GameManager::State(), GameState::Play);
    // The time stood still while lost and runs on from there.
    EXPECT_LE(Levels().levelTime, timeLeft);
    // The 0.6 seconds waited above may have been played in part or in full, so up to 0.7 may be
    // missing.
    EXPECT_NEAR(Levels().levelTime, timeLeft, 0.7f);
}

TEST_F(LevelPlayTest, MainMenuEmptiesTheBoardAndHidesTheTray) {
    StartLevel(1);
    LevelManager::PickTile(FreeTile(), false);
    engine.Wait(0.5);
    GameManager::MainMenu();
    engine.Step();
    EXPECT_TRUE(Levels().Tiles().empty());
    EXPECT_TRUE(Tray().Tiles().empty());
    EXPECT_FALSE(Tray().render->ActiveSelf());
}

TEST(LevelRewards, TableByLevelNumber) {
    using R = std::vector<LevelReward>;
    // The first number is the item number that SetItems takes: 1 for undo, 2 for refresh, 3 for
    // hint.
    const LevelReward undo{1, 1}, refresh{2, 1}, hint{3, 1};
    const R all{undo, refresh, hint};
    struct Case {
        int level;
        R rewards;
    };
    // Level 0, below the first level, still gets the whole set, while 4 and 100 get nothing.
    for (const Case& c : {Case{1, all}, Case{2, all}, Case{3, all}, Case{4, R{}}, Case{5, R{undo}},
                          Case{7, R{refresh}}, Case{9, R{hint}}, Case{11, all}, Case{13, R{undo}},
                          Case{100, R{}}, Case{0, all}})
        EXPECT_EQ(LevelManager::GetLevelReward(c.level), c.rewards) << c.level;
}

TEST_F(LevelPlayTest, RewardIsClaimedOncePerLevelRecordAndSetItemsAddsStock) {
    StartLevel(5);
    EXPECT_FALSE(LevelManager::IsGetRewardCurrenLevel());
    LevelManager::SetClarmCurrenLevelReward();
    EXPECT_TRUE(LevelManager::IsGetRewardCurrenLevel());
    ConfigStatistic::SetLevel(6);  // the claim belongs to the record played, not the level number
    EXPECT_TRUE(LevelManager::IsGetRewardCurrenLevel());
    // Unlike the claim, the rewards on offer follow the level number that was just set.
    EXPECT_EQ(LevelManager::GetCurrentLevelRewards(), LevelManager::GetLevelReward(6));

    const int undo = ConfigStatistic::Undo(), refresh = ConfigStatistic::Refresh(),
              hint = ConfigStatistic::Hint();
    LevelManager::SetItems(1, 2);
    LevelManager::SetItems(2, 1);
    LevelManager::SetItems(3, 3);
    // Item 4 is none of the three, so it must leave the three stocks below unchanged.
    LevelManager::SetItems(4, 5);
    EXPECT_EQ(ConfigStatistic::Undo(), undo + 2);
    EXPECT_EQ(ConfigStatistic::Refresh(), refresh + 1);
    EXPECT_EQ(ConfigStatistic::Hint(), hint + 3);
}

// ---- Boosters ----

TEST_F(LevelPlayTest, HintPullsAMatchingTripleAndIsBusyWhileItSettles) {
    StartLevel(30);
    ConfigStatistic::SetHint(2);
    const int top = Levels().maxBoardIndex;
    const std::vector<Tile*> board = Levels().Tiles();
    // With an empty tray the hint starts from the first tile in list order that lies on the
    // highest board. It is found before the hint is used, because the hint takes it off the board.
    Tile* first =
        *std::find_if(board.begin(), board.end(), [top](Tile* t) { return t->boardIndex == top; });

    LevelManager::UseHint();
    EXPECT_EQ(ConfigStatistic::Hint(), 1);
    // The three tiles count as tray tiles at once, before they have landed.
    ASSERT_EQ(Tray().Tiles().size(), 3u);
    for (Tile* t : Tray().Tiles()) EXPECT_EQ(t->ID(), first->ID());
    EXPECT_EQ(Tray().Tiles().front(), first);

    LevelManager::UseHint();  // within the settle delay: refused without cost
    EXPECT_EQ(ConfigStatistic::Hint(), 1);
    engine.Wait(0.5);
    EXPECT_FALSE(Levels().isDoAcction);
    EXPECT_TRUE(Tray().Tiles().empty());  // the triple cleared once landed
}

TEST_F(LevelPlayTest, HintCompletesTheTraysLeftmostPicture) {
    StartLevel(30);
    Tile* a = FreeTile();
    LevelManager::PickTile(a, false);
    Tile* b = nullptr;
    // The second tile must show another picture; otherwise the hint would need to add just one
    // tile to finish the triple.
    for (Tile* t : Levels().Tiles())
        if (!t->isLock() && t->ID() != a->ID()) b = t;
    ASSERT_NE(b, nullptr);
    LevelManager::PickTile(b, false);
    engine.Wait(0.5);
    ConfigStatistic::SetHint(1);

    LevelManager::UseHint();

    // One tile of each picture was there and the hint adds the two missing ones, 1 + 1 + 2 = 4.
    // They go in beside the first tile, ahead of the other picture.
    ASSERT_EQ(Tray().Tiles().size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Tray().Tiles()[static_cast<size_t>(i)]->ID(), a->ID());
    engine.Wait(0.8);
    ASSERT_EQ(Tray().Tiles().size(), 1u);
    EXPECT_EQ(Tray().Tiles().front(), b);
}

TEST_F(LevelPlayTest, UndoSendsTheLatestArrivalBackInReverseOrder) {
    StartLevel(30);
    std::vector<Tile*> picked;
    std::map<int, int> taken;
    while (picked.size() < 3) {
        Tile* pick = nullptr;
        // At most two of a picture, so no triple clears and all three picks are still in the tray
        // to be taken back.
        for (Tile* tile : Levels().Tiles())
            if (!tile->isLock() && taken[tile->ID()] < 2) pick = tile;
        ++taken[pick->ID()];
        LevelManager::PickTile(pick, false);
        picked.push_back(pick);
        engine.Step();
    }
    engine.Wait(0.5);
    ConfigStatistic::SetUndo(3);

    for (int i = 2; i >= 0; --i) {
        LevelManager::UseUndo();
        // An undone tile is appended to the board list, so the last entry shows which one came
        // back: pick 2 first, then 1, then 0.
        EXPECT_EQ(Levels().Tiles().back(), picked[static_cast<size_t>(i)]);
        EXPECT_FALSE(picked[static_cast<size_t>(i)]->onTray);
        engine.Wait(0.5);
    }
    EXPECT_EQ(ConfigStatistic::Undo(), 0);
    EXPECT_TRUE(Tray().Tiles().empty());

    ConfigStatistic::SetUndo(1);
    LevelManager::UseUndo();  // nothing left to take back: not paid
    EXPECT_EQ(ConfigStatistic::Undo(), 1);
}

TEST_F(LevelPlayTest, RefreshExchangesPlacesButKeepsPicturesPlacesAndOrder) {
    StartLevel(30);
    using Place = std::tuple<int, float, float, float>;
    auto places = [this] {
        std::vector<Place> out;
        for (Tile* t : Levels().Tiles())
            out.emplace_back(t->boardIndex, t->boardLocalPosition.x, t->boardLocalPosition.y,
                             t->boardLocalPosition.z);
        // Sorting removes the link between tile and place, so the lists stay equal when tiles
        // merely exchange places.
        std::sort(out.begin(), out.end());
        return out;
    };
    auto pictures = [this] {
        std::map<int, int> out;
        for (Tile* t : Levels().Tiles()) ++out[t->ID()];
        return out;
    };
    // Holds the tiles themselves, so comparing it later shows that the list order stays the same
    // although the places change.
    const std::vector<Tile*> order = Levels().Tiles();
    const auto placesBefore = places();
    const auto picturesBefore = pictures();
    std::vector<engine::Vec3> before;
    for (Tile* t : order) before.push_back(t->boardLocalPosition);
    ConfigStatistic::SetRefresh(1);

    LevelManager::UseRefresh();
    engine.Wait(0.4);

    EXPECT_EQ(ConfigStatistic::Refresh(), 0);
    EXPECT_EQ(Levels().Tiles(), order);
    EXPECT_EQ(places(), placesBefore);
    EXPECT_EQ(pictures(), picturesBefore);
    // For 33 tiles the bound below is 33 / 2 * 2 - 2 = 30, so the odd tile and one pair more may
    // stay where they were.
    int moved = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        moved += order[i]->boardLocalPosition == before[i] ? 0 : 1;
        EXPECT_NEAR(order[i]->Tf->localPosition.x, order[i]->boardLocalPosition.x, 1e-4);
    }
    // Every tile but one of an odd count takes part in an exchange.
    EXPECT_GE(moved, static_cast<int>(order.size() / 2 * 2) - 2);
    EXPECT_FALSE(Levels().isDoAcction);
}

TEST_F(LevelPlayTest, EmptyStockOffersAVideoAndUsesNothing) {
    StartLevel(30);
    ConfigStatistic::SetRefresh(0);
    std::vector<engine::Vec3> before;
    for (Tile* t : Levels().Tiles()) before.push_back(t->boardLocalPosition);

    LevelManager::UseRefresh();

    auto* ui = UIManager::Instance();
    ASSERT_FALSE(ui->Popups.empty());
    // The newest popup is last in the list, and the cast gives null if it is of another kind.
    auto* offer = dynamic_cast<UINoticePopup*>(ui->Popups.back().Get());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->textTile->text, "Get More");
    EXPECT_EQ(offer->textDescription->text, "Watch a video and get rewards");
    EXPECT_EQ(ConfigStatistic::Refresh(), 0);
    EXPECT_FALSE(Levels().isDoAcction);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(Levels().Tiles()[i]->boardLocalPosition, before[i]);
}

}  // namespace
