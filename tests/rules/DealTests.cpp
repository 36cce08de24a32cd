/*
 * Checks how BoardModel hands pictures to the tiles of a layout. GetListAuto lays out the pictures
 * in groups of three, and Build draws from that list at random, one entry per tile, taking tiles
 * board by board. The tests compare Build with a slow but simple replay from an equal seed, and
 * check that layouts which cannot be dealt are turned down.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "rules/BoardModel.h"

using namespace tessera;

namespace {

// Tiles go to the boards in turn, so Rows(7) puts four on board 0 and three on board 1. Every tile
// has its own x, so none lies over another.
BoardData Rows(int tiles, int boards = 2) {
    BoardData layout;
    layout.l.resize(static_cast<size_t>(boards));
    for (int i = 0; i < tiles; ++i)
        layout.l[static_cast<size_t>(i % boards)].t.push_back({i * 100, 0, 0});
    return layout;
}

std::map<int, int> Histogram(const BoardModel& board) {
    std::map<int, int> counts;
    for (const ModelTile& t : board.Tiles()) ++counts[t.id];
    return counts;
}

}  // namespace

TEST(Deal, ListHoldsTriplesCyclingThroughThePictures) {
    // Triple number i takes picture i % 3, so the fourth triple wraps round to picture 0.
    EXPECT_EQ(BoardModel::GetListAuto(3, 4, 3),
              (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0}));
    EXPECT_EQ(BoardModel::GetListAuto(1, 2, 3), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(BoardModel::GetListAuto(0, 1, 3), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(BoardModel::GetListAuto(5, 0, 3).empty());
}

TEST(Deal, EveryPictureComesInTriplesOfTheFirstDifficultyPictures) {
    struct Case {
        int tiles, difficulty;
        std::map<int, int> expected;
    } cases[] = {
        {6, 1, {{0, 6}}},
        {9, 5, {{0, 3}, {1, 3}, {2, 3}}},
        {21, 3, {{0, 9}, {1, 6}, {2, 6}}},
    };
    for (const Case& c : cases) {
        BoardModel board;
        engine::Random random(static_cast<uint64_t>(c.tiles));
        ASSERT_TRUE(board.Build(Rows(c.tiles), c.difficulty, random));
        EXPECT_EQ(Histogram(board), c.expected) << c.tiles << " tiles";
    }
}

TEST(Deal, EachTileInLayoutOrderDrawsOneIndexOfWhatIsLeft) {
    // Sizes across powers of two, so every depth of the deal's counting tree is reached.
    struct Case {
        int tiles, boards, difficulty;
        uint64_t seed;
    } cases[] = {
        {12, 3, 4, 77}, {96, 2, 7, 3}, {1026, 5, 20, 11}, {BoardData::kMaxTiles, 8, 30, 5}};
    for (const Case& c : cases) {
        const BoardData layout = Rows(c.tiles, c.boards);
        BoardModel board;
        engine::Random random(c.seed);
        ASSERT_TRUE(board.Build(layout, c.difficulty, random)) << c.tiles;

        // The reference: the deal list with the drawn entry erased each time.
        engine::Random replay(c.seed);
        std::vector<int> ids = BoardModel::GetListAuto(c.difficulty, c.tiles / 3, 3);
        int tile = 0;
        for (size_t k = 0; k < layout.l.size(); ++k) {
            for (size_t i = 0; i < layout.l[k].t.size(); ++i, ++tile) {
                // The upper end of Range is exclusive, so r is a valid index into what is left.
                // Both generators start from c.seed, and one draw more or less in Build would
                // shift every later picture.
                const int r = replay.Range(0, static_cast<int>(ids.size()));
                ASSERT_EQ(board.Tile(tile).id, ids[static_cast<size_t>(r)])
                    << c.tiles << " tiles, tile " << tile;
                EXPECT_EQ(board.Tile(tile).boardIndex, static_cast<int>(k));
                ids.erase(ids.begin() + r);
            }
        }
        EXPECT_EQ(random.Next(), replay.Next()) << c.tiles;  // no other draw was made
    }
}

TEST(Deal, RefusesALayoutThatCannotBePlayed) {
    struct Case {
        BoardData layout;
        std::string why;
    } cases[] = {
        {Rows(7), "its 7 tiles are not a multiple of 3"},
        {BoardData{}, "it has no tiles"},
        {Rows(BoardData::kMaxTiles + 3, 8),
         "its 3003 tiles are more than the 3000 a board may hold"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.layout.Unplayable(), c.why);
        BoardModel board;
        engine::Random random(1);
        EXPECT_FALSE(board.Build(c.layout, 3, random)) << c.why;
    }
}

TEST(Deal, AnEmptyBoardStillCountsAsTheHighestBoard) {
    BoardData layout = Rows(3, 1);
    // No tile carries board index 1 here, so maxBoardIndex has to come from the layout's boards
    // and not from the tiles dealt.
    layout.l.push_back({{0, 0, -10}, {}});
    BoardModel board;
    engine::Random random(1);
    ASSERT_TRUE(board.Build(layout, 3, random));
    EXPECT_EQ(board.maxBoardIndex, 1);
}
