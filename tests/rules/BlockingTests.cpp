#include <gtest/gtest.h>

#include <cmath>

#include "rules/BoardModel.h"

using namespace tessera;

namespace {

// The rule as the game states it: the first other board tile of a strictly higher board whose
// centre is less than one unit away, by Euclidean distance.
bool PairwiseLocked(const BoardModel& board, int tile) {
    const ModelTile& t = board.Tile(tile);
    for (int other : board.BoardList()) {
        const ModelTile& o = board.Tile(other);
        if (o.boardIndex <= t.boardIndex) continue;
        const float dx = t.x - o.x, dy = t.y - o.y;
        if (std::sqrt(dx * dx + dy * dy) < 1.0f) return true;
    }
    return false;
}

// The board tiles of a strictly higher board whose centres lie less than one unit away.
int PairwiseCovers(const BoardModel& board, int tile) {
    const ModelTile& t = board.Tile(tile);
    int covers = 0;
    for (int other : board.BoardList()) {
        const ModelTile& o = board.Tile(other);
        const float dx = t.x - o.x, dy = t.y - o.y;
        covers += o.boardIndex > t.boardIndex && std::sqrt(dx * dx + dy * dy) < 1.0f;
    }
    return covers;
}

// The covering, once published, and the live cover counts (which tell the greedy player what a
// pick would uncover) against the pairwise rule.
void ExpectSameAsPairwise(BoardModel& board, const std::string& when) {
    board.UpdateLockTiles();
    for (int tile : board.BoardList()) {
        ASSERT_EQ(board.IsLock(tile), PairwiseLocked(board, tile)) << when << ", tile " << tile;
        ASSERT_EQ(board.CoverCount(tile), PairwiseCovers(board, tile)) << when << ", tile " << tile;
    }
}

BoardData WorkedExample() {
    return *BoardData::Parse(
        "{\"p\":[0,0,0],\"l\":[{\"p\":[0,0,0],\"t\":[[-100,0,0],[0,0,0],[100,0,0]]},"
        "{\"p\":[50,50,-10],\"t\":[[0,0,0],[100,-100,0],[-100,-100,0]]}]}");
}

}  // namespace

TEST(Blocking, WorkedExampleCoversTheLowerRowUntilTheUpperTileIsPicked) {
    BoardModel board;
    engine::Random random(3);
    ASSERT_TRUE(board.Build(WorkedExample(), 3, random));
    const std::vector<bool> expected{true, true, true, false, false, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(board.IsLock(i), expected[static_cast<size_t>(i)]) << i;
    EXPECT_FLOAT_EQ(board.Tile(4).x, 1.5f);
    EXPECT_FLOAT_EQ(board.Tile(4).y, -0.5f);
    EXPECT_NEAR(board.Tile(4).z, -0.102f, 1e-6);
    EXPECT_NEAR(board.Tile(0).z, 0.001f, 1e-6);

    board.Remove(5, TilePlace::Tray);  // the upper tile at (-0.5, -0.5)
    EXPECT_FALSE(board.IsLock(0));
    EXPECT_TRUE(board.IsLock(1));
    board.Append(5);
    EXPECT_EQ(board.BoardList().back(), 5);
    EXPECT_FALSE(board.IsLock(0));  // until the covering is published
    board.UpdateLockTiles();
    EXPECT_TRUE(board.IsLock(0));
}

TEST(Blocking, BoundaryCasesFollowTheCircleNotTheSquare) {
    struct Case {
        int dx, dy;  // raw offset of the upper tile
        bool covered;
    } cases[] = {{100, 0, false},
                 {0, -100, false},
                 {99, 0, true},
                 {50, 50, true},
                 {90, 90, false},
                 {61, 80, false},
                 {59, 80, true},
                 {0, 0, true},
                 // Positions are raw x 0.01 in float: (0.6, 0.8) lands a hair under one unit.
                 {60, 80, true}};
    for (const Case& c : cases) {
        BoardData layout;
        layout.l = {{{0, 0, 0}, {{0, 0, 0}}},
                    {{0, 0, -10}, {{c.dx, c.dy, 0}}},
                    {{0, 0, -20}, {{400, 400, 0}}}};
        BoardModel board;
        engine::Random random(1);
        ASSERT_TRUE(board.Build(layout, 1, random));
        EXPECT_EQ(board.IsLock(0), c.covered) << c.dx << "," << c.dy;
        EXPECT_FALSE(board.IsLock(1));
    }
}

TEST(Blocking, TilesOfOneBoardNeverCoverEachOther) {
    BoardData layout;
    layout.l = {{{0, 0, 0}, {{0, 0, 0}, {0, 0, 0}, {50, 0, 0}}}};
    BoardModel board;
    engine::Random random(1);
    ASSERT_TRUE(board.Build(layout, 1, random));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(board.IsLock(i));
}

TEST(Blocking, GridAgreesWithThePairwiseRuleThroughPicksUndosAndRefreshes) {
    engine::Random random(20240611);
    for (int trial = 0; trial < 60; ++trial) {
        BoardData layout;
        const int boards = random.Range(1, 7);
        // Positions on a 10-raw lattice make exact distances of 1.0 (and near misses) common;
        // every eighth layout is scattered wide to use the sparse path.
        const int spread = trial % 8 == 7 ? 400000 : 40;
        for (int k = 0; k < boards; ++k) {
            BoardData::BoardConfig board{
                {random.Range(-5, 6) * 10, random.Range(-5, 6) * 10, -10 * k}, {}};
            const int count = random.Range(0, 40);
            for (int i = 0; i < count; ++i)
                board.t.push_back({random.Range(-spread, spread + 1) * 10,
                                   random.Range(-spread, spread + 1) * 10, 0});
            layout.l.push_back(board);
        }
        while (layout.TileCount() % 3 != 0) layout.l[0].t.push_back({0, 0, 0});
        BoardModel board;
        ASSERT_TRUE(board.Build(layout, 5, random));
        ExpectSameAsPairwise(board, "built");
        std::vector<int> inTray;
        for (int step = 0; step < 80 && !board.BoardList().empty(); ++step) {
            const int action = random.Range(0, 10);
            if (action < 6) {
                const auto& list = board.BoardList();
                const int tile =
                    list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
                board.Remove(tile, TilePlace::Tray);
                inTray.push_back(tile);
            } else if (action < 8 && !inTray.empty()) {
                board.Append(inTray.back());
                inTray.pop_back();
            } else if (action < 9) {
                board.SwapTiles(random);
            } else if (!inTray.empty()) {
                board.Clear(inTray.front());
                inTray.erase(inTray.begin());
                board.UpdateLockTiles();
            }
            ExpectSameAsPairwise(
                board, "trial " + std::to_string(trial) + " step " + std::to_string(step));
        }
    }
}

TEST(Blocking, GridAgreesWithThePairwiseRuleOnAThousandStackedTiles) {
    // Fifteen boards alternating between half-tile and whole-tile grids over the same area, as
    // the densest shipped layouts stack them, then refreshed and picked from.
    BoardData layout;
    for (int k = 0; layout.TileCount() < 1002; ++k) {
        const int half = k % 2 == 0 ? 50 : 0;
        BoardData::BoardConfig board{{0, 0, -10 * k}, {}};
        for (int y = 0;
             y < 10 - k % 2 && layout.TileCount() + static_cast<int>(board.t.size()) < 1002; ++y)
            for (int x = 0;
                 x < 8 - k % 2 && layout.TileCount() + static_cast<int>(board.t.size()) < 1002; ++x)
                board.t.push_back({(x - 4) * 100 + half, (y - 5) * 100 + half, 0});
        layout.l.push_back(board);
    }
    BoardModel board;
    engine::Random random(77);
    ASSERT_TRUE(board.Build(layout, 20, random));
    ASSERT_EQ(board.Tiles().size(), 1002u);
    ExpectSameAsPairwise(board, "built");
    for (int round = 0; round < 4; ++round) {
        board.SwapTiles(random);
        ExpectSameAsPairwise(board, "refresh " + std::to_string(round));
        for (int pick = 0; pick < 50; ++pick) {
            const auto& list = board.BoardList();
            board.Remove(list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))],
                         TilePlace::Tray);
        }
        ExpectSameAsPairwise(board, "picks " + std::to_string(round));
    }
}
