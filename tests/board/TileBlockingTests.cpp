/*
 * Checks when one tile locks another: the upper one must be on a higher board and its centre less
 * than one unit away. A table pins the edge cases with two tiles, then random boards compare the
 * locks UpdateLockTiles sets for a whole list with the answer IsLockTile gives tile by tile. Tiles
 * are taken from the factory once per test and placed anew for each case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BoardFixture.h"

using namespace tessera;
using tessera::testing::BoardFixture;

namespace {

class TileBlockingTest : public BoardFixture {
  protected:
    std::vector<Tile*> Tiles(size_t n) {
        std::vector<Tile*> tiles;
        for (size_t i = 0; i < n; ++i) tiles.push_back(Factory().GetTile());
        return tiles;
    }
    // x and y are in hundredths of a unit: Put(tile, 50, 50, 1) gives the position (0.5, 0.5,
    // -0.1).
    static void Put(Tile& tile, int x, int y, int board) {
        tile.boardLocalPosition = {static_cast<float>(x) * 0.01f, static_cast<float>(y) * 0.01f,
                                   static_cast<float>(-board) * 0.1f};
        tile.boardIndex = board;
    }
};

TEST_F(TileBlockingTest, CoverOfTwoTilesFollowsTheirDistanceAndBoards) {
    struct Case {
        const char* name;
        int dx, dy;  // upper tile offset, hundredths
        int lowerBoard, upperBoard;
        bool lowerLocked, upperLocked;
    };
    const Case cases[] = {
        {"half a tile diagonally", 50, 50, 0, 1, true, false},
        {"exactly one tile apart", 100, 0, 0, 1, false, false},
        {"just under one tile", 99, 0, 0, 1, true, false},
        {"squares overlap, centres too far", 90, 90, 0, 1, false, false},
        {"same board, same place", 0, 0, 2, 2, false, false},
        {"two boards up", 0, 70, 0, 2, true, false},
        {"the higher board is listed first", -30, 0, 3, 1, false, true},
    };
    // The same two tiles serve all cases, so an update must also clear old locks: the first case
    // locks the lower tile, the second expects it free.
    std::vector<Tile*> tiles = Tiles(2);
    for (const Case& c : cases) {
        Put(*tiles[0], 0, 0, c.lowerBoard);
        Put(*tiles[1], c.dx, c.dy, c.upperBoard);
        GameObjectManager::UpdateLockTiles(tiles);
        EXPECT_EQ(tiles[0]->isLock(), c.lowerLocked) << c.name;
        EXPECT_EQ(tiles[1]->isLock(), c.upperLocked) << c.name;
    }
}

TEST_F(TileBlockingTest, CoveredSetEqualsThePairwiseRuleOnRandomBoards) {
    engine::Random random(7);
    std::vector<Tile*> pool = Tiles(400);
    for (int trial = 0; trial < 300; ++trial) {
        // n may be 0, which tries the empty list, and must not pass 400, or begin() + n would run
        // beyond the pool.
        const int n = random.Range(0, 401);
        // Coarse steps make distances of exactly one unit common; some boards spread wide, and
        // now and then one tile lies far away as in a broken layout.
        const int step = trial % 3 == 0 ? 50 : 10;
        const int span = trial % 5 == 0 ? 4000 : 800;
        std::vector<Tile*> tiles(pool.begin(), pool.begin() + n);
        for (Tile* tile : tiles)
            Put(*tile, random.Range(-span, span) / step * step,
                random.Range(-span, span) / step * step, random.Range(0, 6));
        // 900000 units out and on a board above all the others, which stretches the extent of the
        // tiles enormously.
        if (n > 0 && trial % 7 == 0) Put(*tiles[0], 90000000, -90000000, 9);
        GameObjectManager::UpdateLockTiles(tiles);
        for (Tile* tile : tiles)
            ASSERT_EQ(tile->isLock(), GameObjectManager::IsLockTile(*tile, tiles))
                << "trial " << trial << " at " << tile->boardLocalPosition.x << ","
                << tile->boardLocalPosition.y;
    }
}

}  // namespace
