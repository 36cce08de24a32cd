/*
 * Drives the tray model without a scene: tiles go in by number and picture, and the row that
 * remains is compared as a string of letters. Play settles after each arrival, while tests that
 * call AddTile themselves can let several tiles land before a single Settle. Tile numbers tell
 * equal pictures apart, which the checks on cleared tiles and undo depend on.
 */
#include <gtest/gtest.h>

#include <string>

#include "rules/TrayModel.h"

using namespace tessera;

namespace {

// Pictures as letters: "ABBC" is four tiles.
std::string Pictures(const TrayModel& tray) {
    std::string out;
    for (const TrayModel::Slot& s : tray.Tiles()) out += static_cast<char>('A' + s.id);
    return out;
}

struct Outcome {
    std::string left;
    std::string cleared;  // pictures of the triples, in order
    bool full = false;    // the last settle found the tray full with nothing to clear
};

// Tiles arrive one by one (tile number = order of arrival) and each lands before the next.
Outcome Play(TrayModel& tray, const std::string& arrivals) {
    Outcome out;
    int tile = 0;
    for (char c : arrivals) {
        tray.AddTile(tile++, c - 'A');
        const TrayModel::Settled settled = tray.Settle();
        for (int id : settled.cleared) out.cleared += static_cast<char>('A' + id);
        out.full = settled.full;
    }
    out.left = Pictures(tray);
    return out;
}

}  // namespace

TEST(Tray, InsertsBehindTheFirstRunOfTheSamePicture) {
    TrayModel tray;
    Play(tray, "ABC");
    // Picture 1 is B, so the new tile goes to index 2 and C moves to 3. Numbers from 10 up stay
    // clear of tiles 0 to 2, which Play has used.
    tray.AddTile(10, 1);
    EXPECT_EQ(Pictures(tray), "ABBC");
    tray.AddTile(11, 3);
    tray.AddTile(12, 0);
    EXPECT_EQ(Pictures(tray), "AABBCD");
    // The C is both tile 2 and picture 2 and sits at index 4; the expected 5 is the slot behind
    // it, where the next C would go.
    EXPECT_EQ(tray.GetTileIDIndex(2), 5);
    EXPECT_EQ(tray.GetTileIDIndex(7), -1);
}

TEST(Tray, ClearsTriplesAndLosesOnlyWhenFullWithNothingToClear) {
    // In "ABBBCCC" the third B clears at the fourth arrival and leaves A, so the row never reaches
    // seven.
    struct Case {
        const char* arrivals;
        const char* left;
        const char* cleared;
        bool full;
    } cases[] = {
        {"AB", "AB", "", false},          {"ABA", "AAB", "", false},
        {"ABAA", "B", "A", false},        {"ABCDEF", "ABCDEF", "", false},
        {"ABCDEFG", "ABCDEFG", "", true},  // seven different pictures
        {"ABCDEFA", "AABCDEF", "", true},  // a pair is not enough
        {"AABBCCA", "BBCC", "A", false},   // the seventh completes a triple
        {"ABBBCCC", "A", "BC", false},    {"AAA", "", "A", false},
    };
    for (const Case& c : cases) {
        TrayModel tray;
        const Outcome out = Play(tray, c.arrivals);
        EXPECT_EQ(out.left, c.left) << c.arrivals;
        EXPECT_EQ(out.cleared, c.cleared) << c.arrivals;
        EXPECT_EQ(out.full, c.full) << c.arrivals;
    }
}

TEST(Tray, FourEqualPicturesLandedTogetherClearTheLeftmostThree) {
    TrayModel tray;
    // No Settle runs between these, so the fourth A is accepted although three already lie
    // together.
    for (int tile = 0; tile < 4; ++tile) ASSERT_TRUE(tray.AddTile(tile, 0));
    tray.AddTile(4, 1);
    const TrayModel::Settled settled = tray.Settle();
    EXPECT_EQ(settled.cleared, std::vector<int>{0});
    EXPECT_EQ(settled.clearedTiles, (std::vector<int>{0, 1, 2}));
    // One entry per cleared triple: five tiles less three leaves 2.
    EXPECT_EQ(settled.trayCountAfter, std::vector<int>{2});
    EXPECT_EQ(Pictures(tray), "AB");
    EXPECT_EQ(tray.StackTiles(), (std::vector<int>{3, 4}));
}

TEST(Tray, RefusesAFullTrayAndATileItAlreadyHolds) {
    TrayModel tray;
    Play(tray, "ABCDEFG");
    EXPECT_FALSE(tray.AddTile(99, 0));
    EXPECT_FALSE(tray.AddTile(3, 3));
    EXPECT_EQ(tray.Count(), 7);
    // Tile 3 above met a tray that was full as well, so a nearly empty one shows that the repeated
    // number alone is refused.
    TrayModel other;
    ASSERT_TRUE(other.AddTile(5, 0));
    EXPECT_FALSE(other.AddTile(5, 0));
}

TEST(Tray, UndoReturnsArrivalsNewestFirstAndNeverClearedTiles) {
    TrayModel tray;
    Play(tray, "ABA");  // tile 2 (A) sits left of tile 1 (B)
    EXPECT_EQ(tray.Undo()->tile, 2);
    EXPECT_EQ(tray.Undo()->tile, 1);
    EXPECT_EQ(tray.Undo()->tile, 0);
    EXPECT_FALSE(tray.Undo());

    TrayModel cleared;
    Play(cleared, "BAAA");
    // Tiles 1 to 3 went as a triple, which leaves only tile 0, the B, to take back.
    EXPECT_EQ(cleared.Undo()->tile, 0);
    EXPECT_FALSE(cleared.Undo());
}
