#include "engine/render/DirtyRegion.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {
constexpr uint32_t kNone = ~0u;
}

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    const int left = std::max(x, o.x), top = std::max(y, o.y);
    const int right = std::min(x + w, o.x + o.w), bottom = std::min(y + h, o.y + o.h);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

PixelRect PixelRect::Union(const PixelRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    const int left = std::min(x, o.x), top = std::min(y, o.y);
    const int right = std::max(x + w, o.x + o.w), bottom = std::max(y + h, o.y + o.h);
    return {left, top, right - left, bottom - top};
}

const std::vector<PixelRect>& DirtyRegion::Compare(const std::vector<DrawKey>& before,
                                                   const std::vector<DrawKey>& now,
                                                   PixelRect screen) {
    rects_.clear();
    // Most frames change a few calls in the middle: the common ends need no matching.
    size_t head = 0;
    while (head < before.size() && head < now.size() && before[head].key == now[head].key) ++head;
    size_t tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail].key == now[now.size() - 1 - tail].key)
        ++tail;
    const size_t oldEnd = before.size() - tail, newEnd = now.size() - tail;

    // The middles: calls of equal keys are paired in order (equal calls draw the same), the
    // k-th of `now` with the k-th of `before`; the longest run of pairs in the same order in
    // both lists is kept.
    auto byKey = [](const Sorted& a, const Sorted& b) {
        return a.key != b.key ? a.key < b.key : a.index < b.index;
    };
    sorted_.clear();
    for (size_t i = head; i < oldEnd; ++i)
        sorted_.push_back({before[i].key, static_cast<uint32_t>(i)});
    std::sort(sorted_.begin(), sorted_.end(), byKey);
    sortedNew_.clear();
    for (size_t j = head; j < newEnd; ++j)
        sortedNew_.push_back({now[j].key, static_cast<uint32_t>(j - head)});
    std::sort(sortedNew_.begin(), sortedNew_.end(), byKey);
    const size_t middle = newEnd - head;
    matchOld_.assign(middle, kNone);
    for (size_t a = 0, b = 0; a < sorted_.size() && b < sortedNew_.size();) {
        if (sorted_[a].key < sortedNew_[b].key) {
            ++a;
        } else if (sortedNew_[b].key < sorted_[a].key) {
            ++b;
        } else {
            matchOld_[sortedNew_[b].index] = sorted_[a].index;
            ++a;
            ++b;
        }
    }
    // Longest increasing run of old indices (patience sorting), kept as links to rebuild it.
    tails_.clear();
    previous_.assign(middle, kNone);
    for (size_t j = 0; j < middle; ++j) {
        if (matchOld_[j] == kNone) continue;
        auto it =
            std::lower_bound(tails_.begin(), tails_.end(), matchOld_[j],
                             [&](uint32_t t, uint32_t value) { return matchOld_[t] < value; });
        if (it != tails_.begin()) previous_[j] = *(it - 1);
        if (it == tails_.end())
            tails_.push_back(static_cast<uint32_t>(j));
        else
            *it = static_cast<uint32_t>(j);
    }
    keepNew_.assign(middle, 0);
    keepOld_.assign(oldEnd - head, 0);
    for (uint32_t j = tails_.empty() ? kNone : tails_.back(); j != kNone; j = previous_[j]) {
        keepNew_[j] = 1;
        keepOld_[matchOld_[j] - head] = 1;
    }
    for (size_t i = head; i < oldEnd; ++i)
        if (!keepOld_[i - head]) Mark(before[i].bounds.Intersect(screen));
    for (size_t j = 0; j < middle; ++j)
        if (!keepNew_[j]) Mark(now[head + j].bounds.Intersect(screen));
    Merge(screen);
    return rects_;
}

void DirtyRegion::Mark(const PixelRect& r) {
    if (r.Empty()) return;
    rects_.push_back(r);
}

// Overlapping rectangles become their union until none overlap. Too many left are merged two by
// two, always the pair whose union takes in the least area neither of them had, so changes far
// apart (a tile leaving the board, the tray it flies to) stay apart; most of the screen, or a
// frame of countless scattered changes, becomes one rectangle.
void DirtyRegion::Merge(PixelRect screen) {
    if (rects_.size() > kMaxMarked) {
        PixelRect all;
        for (const PixelRect& r : rects_) all = all.Union(r);
        rects_.assign(1, all);
    }
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects_.size(); ++i)
            for (size_t j = i + 1; j < rects_.size();)
                if (rects_[i].Overlaps(rects_[j])) {
                    Absorb(i, j);
                    merged = true;
                } else {
                    ++j;
                }
    }
    while (rects_.size() > kMaxRects) {
        size_t bestI = 0, bestJ = 1;
        int64_t bestWaste = INT64_MAX;
        for (size_t i = 0; i < rects_.size(); ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j) {
                const int64_t waste =
                    rects_[i].Union(rects_[j]).Area() - rects_[i].Area() - rects_[j].Area();
                if (waste < bestWaste) {
                    bestWaste = waste;
                    bestI = i;
                    bestJ = j;
                }
            }
        // The union may now reach over others.
        size_t grown = Absorb(bestI, bestJ);
        for (size_t j = 0; j < rects_.size();) {
            if (j != grown && rects_[grown].Overlaps(rects_[j])) {
                grown = Absorb(grown, j);
                j = 0;
            } else {
                ++j;
            }
        }
    }
    int64_t area = 0;
    for (const PixelRect& r : rects_) area += r.Area();
    // Drawing most of the screen in pieces costs more than drawing it once.
    if (area * 3 > screen.Area() * 2) rects_.assign(1, screen);
}

size_t DirtyRegion::Absorb(size_t into, size_t from) {
    rects_[into] = rects_[into].Union(rects_[from]);
    const size_t last = rects_.size() - 1;
    rects_[from] = rects_[last];
    rects_.pop_back();
    return into == last ? from : into;
}

}  // namespace engine
