#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/ui/FocusNavigation.h"

namespace engine {
namespace {

TEST(FocusNavigation, AnArrowGoesToTheNearestPlaceAheadPreferringOneInLine) {
    const Vec2 right{1, 0}, up{0, 1};
    const struct {
        const char* what;
        std::vector<Vec2> places;
        Vec2 direction;
        std::optional<size_t> expected;
    } cases[] = {
        {"in line beats a nearer one off to the side", {{0.6f, 0.9f}, {1.5f, 0}}, right, 1},
        {"the nearer of two in line", {{3, 0}, {1, 0}}, right, 1},
        {"off to the side when nothing is in line", {{0.5f, 3}}, right, 0},
        {"level with the start is not ahead", {{0, 2}, {0, -2}}, right, std::nullopt},
        {"behind is not ahead", {{-1, 0}}, right, std::nullopt},
        {"the start itself is not ahead", {{0, 0}}, right, std::nullopt},
        {"up is the direction given, whatever the screen's y", {{0, -1}, {0, 1}}, up, 1},
        {"a tie keeps the earlier", {{1, 1}, {1, -1}}, right, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestInDirection({0, 0}, c.places, c.direction), c.expected) << c.what;
}

TEST(FocusNavigation, ReadingOrderGoesByRowsThenLeftToRight) {
    // A close button high at the right, a title row of two, a tall slider beside a short
    // button whose centre lies within the slider's row, and a wide button at the bottom.
    const std::vector<Rect> rects = {
        {0, 300, 100, 40},   // 0: bottom, wide
        {500, 0, 60, 60},    // 1: close, top right
        {300, 100, 80, 40},  // 2: second of the title row
        {20, 110, 80, 40},   // 3: first of the title row, a little lower
        {200, 180, 40, 90},  // 4: tall, right of 5
        {10, 200, 60, 40},   // 5: short, row of 4
    };
    EXPECT_EQ(ReadingOrder(rects), (std::vector<size_t>{1, 3, 2, 5, 4, 0}));
    EXPECT_TRUE(ReadingOrder({}).empty());
}

}  // namespace
}  // namespace engine
