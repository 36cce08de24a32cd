#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "core/NoticeCenter.h"
#include "scene/WorldView.h"

using namespace tessera;
using tessera::testing::BoardFixture;

namespace {

// A level in Play, with tiles for the tray taken from the pool beside the board.
class TileTrayTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        ASSERT_TRUE(StartLevel(5));
        collected = NoticeCenter::OnTileCollected.Subscribe([this](int id, int count) {
            collects.push_back({id, count});
        });
    }

    Tile* NewTile(int id) {
        Tile* tile = Factory().GetTile();
        tile->Init();
        tile->SetOrderInLayer(LevelManager::boardOrderInLayer);
        tile->SetID(id);
        tile->Tf->SetParent(Levels().boardParent);
        tile->Tf->localPosition = {0, 2, 0};
        return tile;
    }
    Tile* Add(int id) {
        Tile* tile = NewTile(id);
        Tray().AddTile(tile);
        return tile;
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (Tile* tile : LevelManager::Instance()->tray->tiles) ids.push_back(tile->ID());
        return ids;
    }

    std::vector<std::pair<int, int>> collects;
    engine::Subscription collected;
};

TEST_F(TileTrayTest, InsertsBesideEqualPicturesClearsLeftmostTripleAndLosesOnAFullTray) {
    struct Case {
        const char* name;
        std::vector<int> added;
        std::vector<int> afterInsert;
        std::vector<int> settled;
        std::vector<std::pair<int, int>> collects;
        bool lost;
    };
    const Case cases[] = {
        {"insertion", {0, 1, 2, 1, 3, 0}, {0, 0, 1, 1, 2, 3}, {0, 0, 1, 1, 2, 3}, {}, false},
        {"seven different",
         {0, 1, 2, 3, 4, 5, 6},
         {0, 1, 2, 3, 4, 5, 6},
         {0, 1, 2, 3, 4, 5, 6},
         {},
         true},
        {"seventh completes",
         {0, 0, 1, 2, 3, 4, 0},
         {0, 0, 0, 1, 2, 3, 4},
         {1, 2, 3, 4},
         {{0, 4}},
         false},
        {"four equal", {5, 5, 5, 5}, {5, 5, 5, 5}, {5}, {{5, 1}}, false},
        {"one triple", {2, 2, 2}, {2, 2, 2}, {}, {{2, 0}}, false},
        {"two tiles", {1, 1}, {1, 1}, {1, 1}, {}, false},
        {"two triples", {3, 4, 3, 4, 3, 4}, {3, 3, 3, 4, 4, 4}, {}, {{3, 3}, {4, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        collects.clear();
        for (int id : c.added) Add(id);
        EXPECT_EQ(Ids(), c.afterInsert);
        EXPECT_EQ(Tray().stackTiles.size(), c.added.size());
        engine.Wait(2);
        EXPECT_EQ(Ids(), c.settled);
        EXPECT_EQ(collects, c.collects);
        EXPECT_EQ(GameManager::State(), c.lost ? GameState::GameOver : GameState::Play);
        // Cleared tiles went back to the pool.
        for (Tile* tile : Tray().tiles) EXPECT_TRUE(tile->Tf->ActiveInHierarchy());
        EXPECT_EQ(Tray().stackTiles.size(), c.settled.size());
    }
}

TEST_F(TileTrayTest, ThirdEqualTileClearsOnlyAfterLanding) {
    Add(7);
    engine.Step(5);
    Add(7);
    engine.Step(5);
    Tile* third = Add(7);
    engine.Wait(0.3);
    EXPECT_TRUE(third->doSomething);
    EXPECT_EQ(Ids(), (std::vector<int>{7, 7, 7}));
    EXPECT_TRUE(collects.empty());
    engine.Wait(0.15);
    EXPECT_EQ(collects, (std::vector<std::pair<int, int>>{{7, 0}}));
    EXPECT_TRUE(Ids().empty());
    // The triple shrinks where it stands, then rests in the pool.
    EXPECT_TRUE(third->Tf->ActiveInHierarchy());
    engine.Wait(0.3);
    EXPECT_FALSE(third->Tf->ActiveInHierarchy());
    engine.Wait(1);
    EXPECT_EQ(collects.size(), 1u);
}

TEST_F(TileTrayTest, RefusedTileStaysOnTheBoardStillCoveringAndCounting) {
    Tile* doubled = Add(0);
    Tray().AddTile(doubled);
    EXPECT_EQ(Tray().tiles.size(), 1u);
    EXPECT_EQ(Tray().stackTiles.size(), 1u);
    for (int id = 1; id < 7; ++id) Add(id);

    // A free board tile that covers another one, picked while the tray is full.
    auto& board = Levels().tiles;
    Tile* coverer = nullptr;
    Tile* covered = nullptr;
    for (Tile* upper : board)
        for (Tile* lower : board)
            if (!coverer && !upper->isLock() && lower->boardIndex < upper->boardIndex &&
                GameObjectManager::TsTileUpper(*lower, *upper)) {
                coverer = upper;
                covered = lower;
            }
    ASSERT_NE(coverer, nullptr);
    const size_t count = board.size();
    const engine::Vec3 where = coverer->Tf->localPosition;
    LevelManager::PickTile(coverer, false);
    EXPECT_FALSE(coverer->onTray);
    EXPECT_EQ(coverer->Tf->Parent(), Levels().boardParent);
    EXPECT_EQ(coverer->Tf->localPosition, where);
    EXPECT_EQ(board.size(), count);
    EXPECT_NE(std::find(board.begin(), board.end(), coverer), board.end());
    GameObjectManager::UpdateLockTiles(board);
    EXPECT_TRUE(covered->isLock());
    EXPECT_EQ(Tray().tiles.size(), 7u);
}

TEST_F(TileTrayTest, UndoTakesTheLatestArrivalAndLeavesAGapUntilTheNextAdd) {
    EXPECT_EQ(Tray().Undo(), nullptr);
    Add(0);
    Add(2);
    Tile* latest = Add(0);
    engine.Wait(0.6);
    Tile* two = Tray().tiles[2];
    const engine::Vec3 slot2 = two->Tf->localPosition;
    EXPECT_EQ(Tray().Undo(), latest);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 2}));
    engine.Wait(0.6);
    EXPECT_EQ(two->Tf->localPosition, slot2);
    Add(5);
    engine.Wait(0.6);
    EXPECT_EQ(two->Tf->localPosition, Tray().GetTileLocalPosition(1));
    EXPECT_EQ(Tray().stackTiles.size(), 3u);
}

TEST_F(TileTrayTest, TrayTilesFlyOverTheBoardIntoEvenlySpacedSlots) {
    Tile* tile = Levels().tiles.back();
    Levels().tiles.pop_back();
    Tray().AddTile(tile);
    float nearestBoard = 1e9f;
    for (Tile* t : Levels().tiles) nearestBoard = std::min(nearestBoard, t->Tf->WorldPosition().z);
    EXPECT_LT(tile->Tf->WorldPosition().z, nearestBoard);
    EXPECT_GT(tile->OrderInLayer(), LevelManager::boardOrderInLayer);
    engine.Wait(0.5);
    EXPECT_FALSE(tile->doSomething);
    EXPECT_EQ(tile->Tf->localPosition, (engine::Vec3{-3, 0, 0}));
    EXPECT_EQ(Tray().GetTileLocalPosition(6), (engine::Vec3{3, 0, -0.006f}));
    // The tray lies in the lower part of the view, above the banner strip (150 of 1920 design
    // pixels) and below every board tile.
    const engine::Rect view = WorldView::Instance()->MainCamera().ViewRect();
    const float trayY = tile->Tf->WorldPosition().y;
    EXPECT_GT(trayY - 0.7f, view.y + view.h * 150 / 1920);
    for (Tile* t : Levels().tiles) EXPECT_GT(t->Tf->WorldPosition().y - 0.5f, trayY + 0.7f);
}

}  // namespace
