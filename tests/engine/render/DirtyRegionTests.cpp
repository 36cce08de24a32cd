#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DirtyRegion.h"

namespace engine {
namespace {

constexpr PixelRect kScreen{0, 0, 1080, 1920};

// A frame that changes only `changed` (new keys) against one that drew the same calls with the
// old keys.
const std::vector<PixelRect>& Changes(DirtyRegion& region, const std::vector<PixelRect>& changed) {
    static std::vector<DrawKey> before, now;
    before.clear();
    now.clear();
    for (size_t i = 0; i < changed.size(); ++i) {
        before.push_back({i + 1, changed[i]});
        now.push_back({i + 1000, changed[i]});
    }
    return region.Compare(before, now, kScreen);
}

bool Inside(const PixelRect& r, const std::vector<PixelRect>& rects) {
    // Every pixel of `r` lies in one of `rects` (the rects are disjoint, so areas add up).
    int64_t covered = 0;
    for (const PixelRect& o : rects) covered += r.Intersect(o).Area();
    return covered == r.Area();
}

TEST(DirtyRegion, ScatteredChangesStayApartAndAreAllRedrawn) {
    // A pick: three tiles leaving the board's top, their tiles' pips and the tray at the bottom,
    // more separate changes than the region keeps apart.
    std::vector<PixelRect> changed;
    for (int i = 0; i < 6; ++i) changed.push_back({200 + 110 * i, 400, 100, 100});
    for (int i = 0; i < 18; ++i) changed.push_back({220 + 19 * i, 1050, 19, 19});
    for (int i = 0; i < 7; ++i) changed.push_back({130 + 120 * i, 1550, 110, 110});
    changed.push_back({200, 420, 150, 60});  // overlaps the first tile
    DirtyRegion region;
    const std::vector<PixelRect>& rects = Changes(region, changed);
    ASSERT_LE(rects.size(), DirtyRegion::kMaxRects);
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(rects[i].Overlaps(rects[j]));
    for (const PixelRect& r : changed) EXPECT_TRUE(Inside(r, rects));
    // The board's row, the pips and the tray, not the 1,260 px tall box around them all.
    int64_t area = 0;
    for (const PixelRect& r : rects) area += r.Area();
    EXPECT_LT(area, 300'000);
}

TEST(DirtyRegion, MostOfTheScreenChangedIsDrawnWhole) {
    DirtyRegion region;
    const std::vector<PixelRect>& rects = Changes(region, {{0, 0, 1080, 700}, {0, 800, 1080, 700}});
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], kScreen);
}

}  // namespace
}  // namespace engine
