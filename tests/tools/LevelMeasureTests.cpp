#include <gtest/gtest.h>

#include <string>

#include "LevelMeasure.h"

using namespace tessera;

namespace {

// `boards` boards stacked over one 3 x 3 square, each slightly nearer the viewer: the more
// boards, the more pictures lie buried and the fewer deals the bot wins.
BoardData Stack(int boards) {
    std::string text = "{\"p\":[0,0,0],\"l\":[";
    for (int k = 0; k < boards; ++k) {
        text += std::string(k ? "," : "") + "{\"p\":[" + std::to_string(25 * (k % 2)) + ",0," +
                std::to_string(-10 * k) + "],\"t\":[";
        for (int i = 0; i < 9; ++i)
            text += std::string(i ? "," : "") + "[" + std::to_string(100 * (i % 3)) + "," +
                    std::to_string(100 * (i / 3)) + ",0]";
        text += "]}";
    }
    text += "]}";
    return BoardData::Parse(text).value_or(BoardData{});
}

}  // namespace

// Stopping a measure once its floor is out of reach must not change what tuning decides: for
// floors on both sides of a layout's rate, the verdict is the full measure's, a failed one stops
// before its last deal, and one told to play every deal measures exactly what Run does.
TEST(LevelMeasure, StoppingEarlyDecidesAsTheFullMeasure) {
    for (int boards : {2, 6}) {
        const BoardData layout = Stack(boards);
        ASSERT_FALSE(layout.l.empty());
        for (bool winnable : {false, true}) {
            const LevelMeasure full = LevelMeasure::Run(layout, 6, 60, 11, {}, winnable);
            ASSERT_EQ(full.deals, 60);
            const bool provedEnough =
                full.deals - full.proved <= static_cast<int>(LevelMeasure::kUnprovedShare * 60);
            for (double floor : {0.0, full.Rate() - 0.05, full.Rate(), full.Rate() + 0.01, 1.0}) {
                SCOPED_TRACE("boards " + std::to_string(boards) + ", floor " +
                             std::to_string(floor) + (winnable ? ", winnable" : ""));
                LevelMeasure early, all;
                const bool reached =
                    LevelMeasure::Reaches(floor, early, layout, 6, 60, 11, {}, winnable, false);
                EXPECT_EQ(reached, full.Rate() >= floor - 1e-12 && (!winnable || provedEnough));
                if (floor > full.Rate() + 0.2) {
                    EXPECT_LT(early.deals, 60);
                }
                EXPECT_EQ(LevelMeasure::Reaches(floor, all, layout, 6, 60, 11, {}, winnable, true),
                          reached);
                EXPECT_EQ(all.wins, full.wins);
                EXPECT_EQ(all.proved, full.proved);
            }
        }
    }
}
