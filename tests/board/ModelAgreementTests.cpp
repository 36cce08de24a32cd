/*
 * Plays the same deal in the rules model and in the real game scene and demands the same free
 * tiles, tray and outcome after each move. Both sides are dealt from the same seed, and MatchTiles
 * then pairs each model index with the real tile at its place, so later comparisons can use
 * indices and picture numbers. The model's bot chooses the move, the game's bot must choose the
 * same, and the move is then made on both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/GameBot.h"
#include "rules/BoardLayout.h"
#include "rules/Bot.h"
#include "rules/LevelModel.h"

using namespace tessera;
using tessera::testing::BoardFixture;

namespace {

class ModelAgreementTest : public BoardFixture {
  protected:
    // The real tile at each model tile's board place, matched by position and board.
    std::vector<Tile*> MatchTiles(const BoardModel& model) {
        // Follows the order of model.Tiles(), so an index means the same tile on both sides. A
        // place without a real tile gives null, which the test refuses.
        std::vector<Tile*> real;
        for (const ModelTile& m : model.Tiles()) {
            const auto found =
                std::find_if(Levels().tiles.begin(), Levels().tiles.end(), [&](Tile* t) {
                    return t->boardIndex == m.boardIndex &&
                           t->boardLocalPosition == engine::Vec3{m.x, m.y, m.z};
                });
            real.push_back(found == Levels().tiles.end() ? nullptr : *found);
        }
        return real;
    }

    // Model indices of the free board tiles, ascending, on either side.
    static std::vector<int> ModelFree(const BoardModel& model) {
        std::vector<int> free;
        for (int tile : model.BoardList())
            if (!model.IsLock(tile)) free.push_back(tile);
        // The board list need not be in index order, while RealFree walks the indices upwards;
        // sorting makes the two comparable.
        std::sort(free.begin(), free.end());
        return free;
    }
    std::vector<int> RealFree(const std::vector<Tile*>& real) {
        std::vector<int> free;
        for (size_t i = 0; i < real.size(); ++i) {
            const auto& board = Levels().tiles;
            // The board search comes first, so a tile that has left the board is compared as a
            // pointer and never asked for its lock.
            if (std::find(board.begin(), board.end(), real[i]) != board.end() && !real[i]->isLock())
                free.push_back(static_cast<int>(i));
        }
        return free;
    }
    std::vector<int> RealTray() {
        std::vector<int> ids;
        for (const Tile* t : Tray().tiles) ids.push_back(t->ID());
        return ids;
    }
    static std::vector<int> ModelTray(const TrayModel& tray) {
        std::vector<int> ids;
        for (const TrayModel::Slot& s : tray.Tiles()) ids.push_back(s.id);
        return ids;
    }
};

TEST_F(ModelAgreementTest,
       ModelAndGameAgreeMoveByMoveOnTheSameDealToTheSameEndAndBothBotsChooseAlike) {
    // The three levels together must bring at least one win and one loss, so that both endings are
    // compared.
    bool sawWin = false, sawLoss = false;
    for (const int number : {1, 40, 300}) {
        SCOPED_TRACE("level " + std::to_string(number));
        const uint64_t seed = 500 + static_cast<uint64_t>(number);
        ASSERT_TRUE(StartLevel(number));
        const auto text =
            engine->resources.LoadText("LevelConfigs/" + std::to_string(Levels().layoutNumber));
        ASSERT_TRUE(text);
        const auto layout = BoardLayout::Parse(*text);
        ASSERT_TRUE(layout);
        const int difficulty = Levels().level.Difficulty;
        // The level in Play, dealt again from a known seed for both sides.
        GameObjectManager::ResetObjects();
        // Seeded right before the deal, so that the deal gets the first draws, as it does from
        // modelRandom below.
        engine->random.Seed(seed);
        Factory().CreateBoards(Layout(*text), difficulty);
        GameObjectManager::UpdateLockTiles(Levels().tiles);

        LevelModel model(Tray().trayCapacity);
        engine::Random modelRandom(seed);
        ASSERT_TRUE(model.Load(*layout, difficulty, modelRandom));
        const std::vector<Tile*> real = MatchTiles(model.Board());
        ASSERT_EQ(real.size(), Levels().tiles.size());
        for (size_t i = 0; i < real.size(); ++i) {
            ASSERT_NE(real[i], nullptr) << "tile " << i;
            ASSERT_EQ(real[i]->ID(), model.Board().Tile(static_cast<int>(i)).id) << "tile " << i;
        }

        // The game's bot sees the same view and draws the same tie-breaks, so it must agree.
        Bot bot(seed);
        GameBot gameBot(seed);
        for (int move = 0; model.Result() == LevelResult::Playing; ++move) {
            const int tile = bot.ChooseTile(model);
            ASSERT_GE(tile, 0);
            // Asked before either side makes the move, so both bots judge the same position.
            const GameBot::Move gameMove = gameBot.Next(Levels(), false);
            ASSERT_EQ(gameMove.action, GameBot::Action::Pick) << "move " << move;
            ASSERT_EQ(gameMove.tile, real[static_cast<size_t>(tile)]) << "move " << move;
            model.PickTile(tile);
            LevelManager::PickTile(real[static_cast<size_t>(tile)], false);
            // Covers landing and clearing with 0.05 seconds to spare; without it a finished triple
            // could still lie in the real tray when the model has already removed it.
            engine.Wait(Tray().tileMoveDuration + Tray().tileDisappearDuration + 0.05);
            ASSERT_EQ(RealFree(real), ModelFree(model.Board())) << "after move " << move;
            ASSERT_EQ(RealTray(), ModelTray(model.Tray())) << "after move " << move;
        }
        // The win is declared after a short delay in WaitTo, so the final state is read a second
        // later.
        engine.Wait(1);
        if (model.Result() == LevelResult::Won) {
            sawWin = true;
            EXPECT_EQ(GameManager::State(), GameState::GameComplete);
            EXPECT_TRUE(Levels().tiles.empty());
        } else {
            sawLoss = true;
            EXPECT_EQ(GameManager::State(), GameState::GameOver);
        }
        GameManager::MainMenu();
        engine.Wait(1);
    }
    EXPECT_TRUE(sawWin);
    EXPECT_TRUE(sawLoss);
}

}  // namespace
