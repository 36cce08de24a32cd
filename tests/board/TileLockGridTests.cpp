/*
 * Checks TileLockGrid::SoleCovers, which gives for each entry the index of the one entry covering
 * it, or -1. A plain comparison of all pairs serves as the reference, first on a small stack
 * worked out by hand, then on random ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/TileLockGrid.h"
#include "engine/core/Random.h"

using namespace tessera;

namespace {

// The only entry covering each entry by the pairwise rule, -1 for none or several.
std::vector<int> PairwiseSoleCovers(const std::vector<TileLockGrid::Entry>& entries) {
    std::vector<int> sole(entries.size(), -1);
    for (size_t i = 0; i < entries.size(); ++i) {
        int covers = 0;
        for (size_t j = 0; j < entries.size(); ++j) {
            const float dx = entries[i].x - entries[j].x, dy = entries[i].y - entries[j].y;
            // Both comparisons are strict, so an entry never covers itself and a distance of
            // exactly 1 doesn't count.
            if (entries[j].board > entries[i].board && dx * dx + dy * dy < 1.0f) {
                ++covers;
                sole[i] = static_cast<int>(j);
            }
        }
        // With several covers sole[i] holds the last one found, so it is set back to -1.
        if (covers != 1) sole[i] = -1;
    }
    return sole;
}

TEST(TileLockGrid, SoleCoverNamesTheOnlyCoveringTileAndNoneForZeroOrSeveral) {
    // Tile 0 lies under 1 alone; tile 2 under 1 and 3; tile 3 is on top; tile 4 far away.
    const std::vector<TileLockGrid::Entry> entries{
        {0, 0, 0}, {0.5f, 0, 1}, {1, 0, 0}, {1.5f, 0, 2}, {9, 9, 0}};
    TileLockGrid grid;
    std::vector<int> sole;
    grid.SoleCovers(entries, sole);
    // Tile 1 stays uncovered although tile 3 is higher: their centres are exactly 1.5 - 0.5 = 1
    // apart.
    EXPECT_EQ(sole, (std::vector<int>{1, -1, -1, -1, -1}));
    EXPECT_EQ(sole, PairwiseSoleCovers(entries));
}

TEST(TileLockGrid, SoleCoversAgreeWithThePairwiseRuleOnRandomStacks) {
    engine::Random random(11);
    TileLockGrid grid;
    std::vector<int> sole;
    for (int round = 0; round < 20; ++round) {
        std::vector<TileLockGrid::Entry> entries;
        // Half units are exact in float, so distances of exactly 1 occur without rounding.
        for (int i = 0; i < 200; ++i)
            entries.push_back({static_cast<float>(random.Range(0, 16)) / 2,
                               static_cast<float>(random.Range(0, 16)) / 2, random.Range(0, 5)});
        grid.SoleCovers(entries, sole);
        ASSERT_EQ(sole, PairwiseSoleCovers(entries)) << "round " << round;
    }
}

}  // namespace
