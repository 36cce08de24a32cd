/*
 * Feeds compact layout text to Rewrite, Parse and Write and checks that they agree. Rewrite works
 * on plain text and wraps each tile's number array in an object, while Parse takes the compact
 * text itself and yields boards in `l` with tiles in `t`. Write turns a parsed layout back into
 * the compact form, so its result can go straight into Parse again.
 */
#include <gtest/gtest.h>

#include <string>

#include "rules/BoardData.h"

using namespace tessera;

namespace {
const char* kWorkedExample =
    "{\"p\":[0,0,0],\"l\":[{\"p\":[0,0,0],\"t\":[[-100,0,0],[0,0,0],[100,0,0]]},"
    "{\"p\":[50,50,-10],\"t\":[[0,0,0],[100,-100,0],[-100,-100,0]]}]}";
}

TEST(BoardData, WorkedExampleRewritesToTheGameJsonAndParses) {
    // The expected text keeps a space after the first `"p":` of each tile array and none after the
    // later ones, so the comparison depends on exact spacing.
    EXPECT_EQ(BoardData::Rewrite(kWorkedExample),
              "{\"p\":[0,0,0],\"l\":[{\"p\":[0,0,0],\"t\":[{\"p\": [-100,0,0]},{\"p\":[0,0,0]},"
              "{\"p\":[100,0,0]}]},{\"p\":[50,50,-10],\"t\":[{\"p\": [0,0,0]},{\"p\":[100,-100,0]},"
              "{\"p\":[-100,-100,0]}]}]}");
    const auto layout = BoardData::Parse(kWorkedExample);
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->l.size(), 2u);
    EXPECT_EQ(layout->l[1].p, (std::array<int, 3>{50, 50, -10}));
    EXPECT_EQ(layout->l[1].t[1].p, (std::array<int, 3>{100, -100, 0}));
    EXPECT_EQ(layout->TileCount(), 6);
    EXPECT_EQ(layout->Write(), kWorkedExample);
}

TEST(BoardData, SingleAndEmptyTileArraysSurviveTheRewrite) {
    EXPECT_EQ(BoardData::Rewrite("\"t\":[[0,0,0]]"), "\"t\":[{\"p\": [0,0,0]}]");
    EXPECT_EQ(BoardData::Rewrite("\"t\":[]"), "\"t\":[]");
    const auto layout = BoardData::Parse(
        "{\"p\":[0,0,0],\"l\":[{\"p\":[0,0,0],\"t\":[]},{\"p\":[0,0,-10],\"t\":[[5,6,7,8]]}]}");
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->l[0].t.empty());
    // A tile needs three numbers and a fourth is dropped: [5,6,7,8] is read as 5, 6, 7.
    EXPECT_EQ(layout->l[1].t[0].p, (std::array<int, 3>{5, 6, 7}));
}

TEST(BoardData, LayoutsBeyondTheLargestPlayableAreRefusedWhileRead) {
    BoardData layout;
    layout.l.push_back({});
    for (int i = 0; i < BoardData::kMaxTiles; ++i) layout.l[0].t.push_back({i, 0, 0});
    EXPECT_TRUE(BoardData::Parse(layout.Write()));
    // One tile on a second board makes 3001, which shows that the limit counts tiles over all
    // boards together.
    layout.l.push_back({{0, 0, -10}, {{0, 0, 0}}});
    std::string error;
    EXPECT_FALSE(BoardData::Parse(layout.Write(), &error));
    EXPECT_EQ(error, "it holds more than the 3000 tiles a board may hold");
    // A text far too long for any playable layout is not parsed at all.
    const std::string padded = layout.Write() + std::string(BoardData::kMaxTextBytes, ' ');
    EXPECT_FALSE(BoardData::Parse(padded, &error));
    EXPECT_NE(error.find("bytes are more than the"), std::string::npos) << error;
}

TEST(BoardData, MalformedTextIsRefusedWithAReason) {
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
        EXPECT_FALSE(BoardData::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}
