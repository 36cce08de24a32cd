/*
 * Plays levels to their end and checks, after the deal and after each move, that the tile views
 * agree with the level's rules model. The bot names a tile, LevelManager::PickTile applies the
 * pick, and a wait lets the flight and any clear finish before views and rules are compared. Once
 * the rules report a result, the game state has to match it. The second test covers picks that no
 * longer belong to the level: a bot's move kept over a level start, and a pooled tile the rules
 * don't know.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/GameBot.h"

using namespace tessera;
using tessera::testing::BoardFixture;

namespace {

class RulesViewTest : public BoardFixture {
  protected:
    // Every tile shows its tile of the rules: board tiles at their places with the published
    // covering, tray tiles in the rules' slot order, each landed in its slot.
    void ExpectViewsShowTheRules(const std::string& when) {
        const LevelModel& rules = Levels().Rules();
        const std::vector<Tile*> board = Levels().Tiles();
        // The sizes have to agree first, since the loop reads both lists with the same i.
        ASSERT_EQ(board.size(), rules.Board().BoardList().size()) << when;
        for (size_t i = 0; i < board.size(); ++i) {
            // The i-th view must show the i-th entry of BoardList. That entry is the tile's index
            // in the rules, which need not equal i.
            const int index = rules.Board().BoardList()[i];
            const ModelTile& t = rules.Board().Tile(index);
            ASSERT_EQ(board[i]->index, index) << when;
            ASSERT_EQ(board[i]->ID(), t.id) << when;
            ASSERT_EQ(board[i]->isLock(), rules.Board().IsLock(index))
                << when << ", tile " << index;
            ASSERT_EQ(board[i]->Tf->localPosition, (engine::Vec3{t.x, t.y, t.z})) << when;
            ASSERT_FALSE(board[i]->onTray) << when;
        }
        const std::vector<Tile*> tray = Tray().Tiles();
        ASSERT_EQ(tray.size(), rules.Tray().Tiles().size()) << when;
        for (size_t i = 0; i < tray.size(); ++i) {
            ASSERT_EQ(tray[i]->ID(), rules.Tray().Tiles()[i].id) << when;
            ASSERT_TRUE(tray[i]->onTray) << when;
            // Compared without tolerance, so this helper is only valid while no tray tile is still
            // flying or sliding.
            ASSERT_EQ(tray[i]->Tf->localPosition, Tray().GetTileLocalPosition(static_cast<int>(i)))
                << when;
        }
    }
};

TEST_F(RulesViewTest, TheBotsLevelsShowTheRulesMoveByMoveAndEndAsTheyDo) {
    bool sawWin = false, sawLoss = false;
    for (const int number : {1, 40, 300}) {
        SCOPED_TRACE("level " + std::to_string(number));
        const uint64_t seed = 500 + static_cast<uint64_t>(number);
        ASSERT_TRUE(StartLevel(number));
        // The level dealt again from a known seed, so both endings are met.
        const auto text =
            engine->resources.LoadText("LevelConfigs/" + std::to_string(Levels().layoutNumber));
        ASSERT_TRUE(text);
        // Clears away the tiles StartLevel dealt, so that the second deal doesn't add to them.
        GameObjectManager::ResetObjects();
        // Seeded right before the deal, so random numbers drawn by StartLevel can't shift it.
        // Level 40, for example, uses seed 540 for both the deal and the bot.
        engine->random.Seed(seed);
        Factory().CreateBoards(Layout(*text), Levels().level.Difficulty);
        Levels().UpdateLockTiles();
        ExpectViewsShowTheRules("built");

        GameBot bot(seed);
        for (int move = 0; Levels().Rules().Result() == LevelResult::Playing; ++move) {
            const GameBot::Move next = bot.Next(Levels(), false);
            ASSERT_EQ(next.action, GameBot::Action::Pick) << "move " << move;
            Tile* tile = next.tile.Get();
            ASSERT_NE(tile, nullptr) << "move " << move;
            LevelManager::PickTile(tile, false);
            ASSERT_TRUE(tile->onTray) << "move " << move;
            // Covers the flight and then the shrinking of a completed triple, plus 0.05 s of
            // margin.
            engine.Wait(Tray().tileMoveDuration + Tray().tileDisappearDuration + 0.05);
            ExpectViewsShowTheRules("after move " + std::to_string(move));
        }
        engine.Wait(1);
        if (Levels().Rules().Result() == LevelResult::Won) {
            sawWin = true;
            EXPECT_EQ(GameManager::State(), GameState::GameComplete);
            EXPECT_TRUE(Levels().Tiles().empty());
        } else {
            sawLoss = true;
            EXPECT_EQ(GameManager::State(), GameState::GameOver);
            EXPECT_EQ(Tray().Tiles().size(), static_cast<size_t>(Tray().trayCapacity));
        }
        GameManager::MainMenu();
        engine.Wait(1);
    }
    // The checks inside the loop depend on how a level ends. Without these two, seeds that led
    // only to wins would leave the loss branch untested unnoticed.
    EXPECT_TRUE(sawWin);
    EXPECT_TRUE(sawLoss);
}

}  // namespace

namespace {

TEST_F(RulesViewTest, AMoveKeptAcrossTheNextLevelNamesNoTileThoughItsTileServesThatLevel) {
    ASSERT_TRUE(StartLevel(5));
    GameBot bot(3);
    const GameBot::Move kept = bot.Next(Levels(), false);
    // Read before the next level starts, because the handle gives null afterwards.
    Tile* before = kept.tile.Get();
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(StartLevel(6));
    // The pool hands the same tiles out again, now showing tiles of the new level.
    const std::vector<Tile*> board = Levels().Tiles();
    // Shows that the very same object is in use again, so the null below comes from the ended use
    // and not from an idle tile.
    EXPECT_NE(std::find(board.begin(), board.end(), before), board.end());
    EXPECT_EQ(kept.tile.Get(), nullptr);
    // A tile that shows no tile of the level's rules is refused as a stranger.
    Tile* stranger = Factory().GetTile();
    stranger->Init();
    LevelManager::PickTile(stranger, true);
    EXPECT_FALSE(stranger->onTray);
    EXPECT_TRUE(Tray().Tiles().empty());
}

}  // namespace
