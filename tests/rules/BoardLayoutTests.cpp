/*
 * Checks the same text format through BoardLayout, whose boards have an `origin` and hold their
 * tiles as bare coordinate arrays. Text goes through Parse into `boards`, and Write brings it back
 * unchanged. The size limits are tested on text that Write made from a layout built in memory, and
 * the refusals are told apart by the message Parse leaves in its error argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "rules/BoardLayout.h"

using namespace tessera;

namespace {
const char* kWorkedExample =
    "{\"p\":[0,0,0],\"l\":[{\"p\":[0,0,0],\"t\":[[-100,0,0],[0,0,0],[100,0,0]]},"
    "{\"p\":[50,50,-10],\"t\":[[0,0,0],[100,-100,0],[-100,-100,0]]}]}";
}

TEST(BoardLayout, WorkedExampleRewritesToTheGameJsonAndParses) {
    EXPECT_EQ(BoardLayout::Rewrite(kWorkedExample),
              "{\"p\":[0,0,0],\"l\":[{\"p\":[0,0,0],\"t\":[{\"p\": [-100,0,0]},{\"p\":[0,0,0]},"
              "{\"p\":[100,0,0]}]},{\"p\":[50,50,-10],\"t\":[{\"p\": [0,0,0]},{\"p\":[100,-100,0]},"
              "{\"p\":[-100,-100,0]}]}]}");
    const auto layout = BoardLayout::Parse(kWorkedExample);
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->boards.size(), 2u);
    EXPECT_EQ(layout->boards[1].origin, (std::array<int, 3>{50, 50, -10}));
    EXPECT_EQ(layout->boards[1].tiles[1], (std::array<int, 3>{100, -100, 0}));
    EXPECT_EQ(layout->TileCount(), 6);
    // Equality with the input holds only while Write puts out the keys in the same order and adds
    // no spaces.
    EXPECT_EQ(layout->Write(), kWorkedExample);
}

TEST(BoardLayout, SingleAndEmptyTileArraysSurviveTheRewrite) {
    EXPECT_EQ(BoardLayout::Rewrite("\"t\":[[0,0,0]]"), "\"t\":[{\"p\": [0,0,0]}]");
    // With no tile to wrap, the brackets must stay bare; an empty object here would read as a tile
    // without a position.
    EXPECT_EQ(BoardLayout::Rewrite("\"t\":[]"), "\"t\":[]");
    const auto layout = BoardLayout::Parse(
        "{\"p\":[0,0,0],\"l\":[{\"p\":[0,0,0],\"t\":[]},{\"p\":[0,0,-10],\"t\":[[5,6,7,8]]}]}");
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->boards[0].tiles.empty());
    EXPECT_EQ(layout->boards[1].tiles[0], (std::array<int, 3>{5, 6, 7}));
}

TEST(BoardLayout, LayoutsBeyondTheLargestPlayableAreRefusedWhileRead) {
    BoardLayout layout;
    layout.boards.push_back({});
    // Exactly kMaxTiles tiles must still parse, so the limit is inclusive and the refusal starts
    // at the next tile.
    for (int i = 0; i < BoardLayout::kMaxTiles; ++i) layout.boards[0].tiles.push_back({i, 0, 0});
    EXPECT_TRUE(BoardLayout::Parse(layout.Write()));
    layout.boards.push_back({{0, 0, -10}, {{0, 0, 0}}});
    std::string error;
    EXPECT_FALSE(BoardLayout::Parse(layout.Write(), &error));
    EXPECT_EQ(error, "it holds more than the 3000 tiles a board may hold");
    // A text far too long for any playable layout is not parsed at all.
    const std::string padded = layout.Write() + std::string(BoardLayout::kMaxTextBytes, ' ');
    EXPECT_FALSE(BoardLayout::Parse(padded, &error));
    EXPECT_NE(error.find("bytes are more than the"), std::string::npos) << error;
}

TEST(BoardLayout, MalformedTextIsRefusedWithAReason) {
    // The cases cover empty text, a wrong top-level type, a missing `l`, positions with two
    // numbers, a fraction and text cut off before its closing brackets.
    const char* broken[] = {
        "",
        "[1,2,3]",
        "{\"p\":[0,0,0]}",
        "{\"l\":[{\"p\":[0,0],\"t\":[]}]}",
        "{\"l\":[{\"p\":[0,0,0],\"t\":[[1,2]]}]}",
        "{\"l\":[{\"p\":[0,0,0],\"t\":[[1,2,3.5]]}]}",
        "{\"l\":[{\"p\":[0,0,0],\"t\":[[1,2,3],[4,5,6]]",
    };
    for (const char* text : broken) {
        std::string error;
        EXPECT_FALSE(BoardLayout::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}
