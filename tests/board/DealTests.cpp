/*
 * Deals pictures to generated layouts and checks the result: a list of picture numbers is made in
 * triples, and the tiles then draw their pictures from it at random. Histogram reduces a built
 * board to counts per picture, which do not depend on the draws. Another test repeats the deal by
 * hand with a second generator of the same seed and so pins the exact sequence of draws.
 */
#include <gtest/gtest.h>

#include <map>

#include "board/model/BoardModel.h"

using namespace tessera;

namespace {

BoardLayout Rows(int tiles, int boards = 2) {
    BoardLayout layout;
    layout.boards.resize(static_cast<size_t>(boards));
    // Tiles go round the boards in turn, so Rows(7) puts 4 on board 0 and 3 on board 1.
    for (int i = 0; i < tiles; ++i)
        layout.boards[static_cast<size_t>(i % boards)].tiles.push_back({i * 100, 0, 0});
    return layout;
}

std::map<int, int> Histogram(const BoardModel& board) {
    std::map<int, int> counts;
    for (const ModelTile& t : board.Tiles()) ++counts[t.id];
    return counts;
}

}  // namespace

TEST(Deal, ListHoldsTriplesCyclingThroughThePictures) {
    EXPECT_EQ(BoardModel::GetListAuto(3, 4, 3),
              (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0}));
    EXPECT_EQ(BoardModel::GetListAuto(1, 2, 3), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(BoardModel::GetListAuto(0, 1, 3), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(BoardModel::GetListAuto(5, 0, 3).empty());
}

TEST(Deal, EveryPictureComesInTriplesOfTheFirstDifficultyPictures) {
    // The 21 tiles need seven triples; taken from pictures 0, 1, 2, 0, 1, 2, 0 they give picture 0
    // nine tiles and the other two six each.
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
    const BoardLayout layout = Rows(12, 3);
    BoardModel board;
    engine::Random random(77);
    ASSERT_TRUE(board.Build(layout, 4, random));

    engine::Random replay(77);
    std::vector<int> ids = BoardModel::GetListAuto(4, 4, 3);
    int tile = 0;
    for (size_t k = 0; k < layout.boards.size(); ++k) {
        for (size_t i = 0; i < layout.boards[k].tiles.size(); ++i, ++tile) {
            // The upper bound shrinks by one with each tile, because the drawn entry is erased and
            // the rest keep their order.
            const int r = replay.Range(0, static_cast<int>(ids.size()));
            EXPECT_EQ(board.Tile(tile).id, ids[static_cast<size_t>(r)]);
            EXPECT_EQ(board.Tile(tile).boardIndex, static_cast<int>(k));
            ids.erase(ids.begin() + r);
        }
    }
    EXPECT_EQ(random.Next(), replay.Next());  // no other draw was made
}

TEST(Deal, RefusesATileCountThatIsNotAMultipleOfThree) {
    BoardModel board;
    engine::Random random(1);
    EXPECT_FALSE(board.Build(Rows(7), 3, random));
}

TEST(Deal, AnEmptyBoardStillCountsAsTheHighestBoard) {
    BoardLayout layout = Rows(3, 1);
    layout.boards.push_back({{0, 0, -10}, {}});
    BoardModel board;
    engine::Random random(1);
    ASSERT_TRUE(board.Build(layout, 3, random));
    EXPECT_EQ(board.maxBoardIndex, 1);
}
