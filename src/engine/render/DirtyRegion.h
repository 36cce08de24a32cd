#pragma once
// Finds where two frames' pictures can differ from their lists of draw calls. Each call is known
// by a key (a hash of everything that decides its pixels, bounds and clip included) and by the
// whole-pixel bounds it can touch. The calls kept are a longest run common to both lists in
// the same order; every other call of either frame marks its bounds. Outside the marked area
// both frames draw the same calls in the same order, so their pixels are equal there.
// Holds its lists between frames so a steady frame allocates nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    int64_t Area() const { return Empty() ? 0 : int64_t{w} * h; }
    bool Overlaps(const PixelRect& o) const {
        return !Empty() && !o.Empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h &&
               o.y < y + h;
    }
    PixelRect Intersect(const PixelRect& o) const;
    PixelRect Union(const PixelRect& o) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct DrawKey {
    uint64_t key = 0;
    PixelRect bounds;
};

class DirtyRegion {
  public:
    // At most this many rectangles come out (each is one more pass over the frame's calls).
    static constexpr size_t kMaxRects = 12;
    // More changed calls than this become their common bounds at once.
    static constexpr size_t kMaxMarked = 512;

    // The rectangles (disjoint, inside `screen`) where a frame drawing `now` can differ from one
    // that drew `before`. When they would cover most of the screen, the whole screen is returned.
    const std::vector<PixelRect>& Compare(const std::vector<DrawKey>& before,
                                          const std::vector<DrawKey>& now, PixelRect screen);

  private:
    void Mark(const PixelRect& r);
    void Merge(PixelRect screen);
    // Rectangle `into` takes in rectangle `from`, which goes; returns where `into` is now.
    size_t Absorb(size_t into, size_t from);

    struct Sorted {
        uint64_t key;
        uint32_t index;
    };
    std::vector<Sorted> sorted_, sortedNew_;
    std::vector<uint32_t> matchOld_;  // for each call of `now` in the middle: its old index or ~0
    std::vector<uint32_t> tails_, previous_;
    std::vector<uint8_t> keepNew_, keepOld_;
    std::vector<PixelRect> rects_;
};

}  // namespace engine
