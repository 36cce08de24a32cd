/*
 * Two stateless searches over positions the caller supplies, both answering with indexes into the
 * caller's vector, so a result holds only while that vector keeps its order.
 */
#include "engine/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

std::optional<size_t> NearestInDirection(Vec2 from, const std::vector<Vec2>& candidates,
                                         Vec2 direction) {
    // Rounding leaves places that are level by layout a hair apart: that is not ahead.
    constexpr float kLevel = 1e-3f;
    std::optional<size_t> best;
    float bestScore = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Vec2 v = candidates[i] - from;
        const float along = v.x * direction.x + v.y * direction.y;
        // Also drops everything when `direction` is zero, since `along` is then 0 for each
        // candidate.
        if (along <= kLevel) continue;
        const float across = std::fabs(v.x * direction.y - v.y * direction.x);
        // With direction (1, 0), a candidate 100 straight ahead scores 100, while one at (60, 30)
        // scores 60 + 2 * 30 = 120 and loses although it is nearer.
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

std::vector<size_t> ReadingOrder(const std::vector<Rect>& rects) {
    std::vector<size_t> byTop(rects.size());
    std::iota(byTop.begin(), byTop.end(), size_t{0});
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](size_t a, size_t b) { return rects[a].Center().y < rects[b].Center().y; });
    std::vector<size_t> order;
    order.reserve(rects.size());
    for (size_t start = 0; start < byTop.size();) {
        const Rect& first = rects[byTop[start]];
        // The first rectangle is taken without a test, so the loop advances even if its height is
        // zero. Its bottom edge alone bounds the row; a taller rectangle joining later does not
        // extend it.
        size_t end = start + 1;
        while (end < byTop.size() && rects[byTop[end]].Center().y < first.y + first.h) ++end;
        std::stable_sort(byTop.begin() + static_cast<std::ptrdiff_t>(start),
                         byTop.begin() + static_cast<std::ptrdiff_t>(end),
                         [&](size_t a, size_t b) { return rects[a].x < rects[b].x; });
        order.insert(order.end(), byTop.begin() + static_cast<std::ptrdiff_t>(start),
                     byTop.begin() + static_cast<std::ptrdiff_t>(end));
        start = end;
    }
    return order;
}

}  // namespace engine
