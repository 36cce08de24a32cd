/*
 * Scores how alike two pictures look from the features measured on them, and ranks a list of
 * pictures by that score. Colour, shape and layout each give a part in 0..1, and a weighted sum
 * joins them. Ranking compares each pair once and keeps the list positions, so a caller can find
 * the pictures again.
 */
#include "Confusability.h"

#include <algorithm>

namespace tessera::tools {
namespace {

// A colour difference of this many Lab units already reads as clearly different.
constexpr double clearDeltaE = 50.0;

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

}  // namespace

PairDistance Distance(const EmojiPicture& x, const EmojiPicture& y) {
    PairDistance d;
    double overlap = 0.0;
    for (std::size_t i = 0; i < x.histogram.size(); ++i) {
        overlap += std::min(x.histogram[i], y.histogram[i]);
    }
    // Half comes from the mean colours and half from the histograms. A difference of 25 with an
    // overlap of 0.6 gives 0.5 * 0.5 + 0.5 * 0.4 = 0.45.
    d.colour = 0.5 * Clamp01(DeltaE(x.meanColour, y.meanColour) / clearDeltaE) +
               0.5 * Clamp01(1.0 - overlap);

    std::size_t both = 0;
    std::size_t either = 0;
    for (std::size_t i = 0; i < x.mask.size() && i < y.mask.size(); ++i) {
        both += (x.mask[i] && y.mask[i]) ? 1 : 0;
        either += (x.mask[i] || y.mask[i]) ? 1 : 0;
    }
    // Two masks without a single set cell count as the same shape, which also avoids dividing by
    // zero. With 30 shared cells out of 40 set in either, the result is 0.25.
    d.shape = either == 0 ? 0.0 : 1.0 - double(both) / double(either);

    double cells = 0.0;
    for (std::size_t i = 0; i < x.layout.size() && i < y.layout.size(); ++i) {
        cells += Clamp01(DeltaE(x.layout[i], y.layout[i]) / clearDeltaE);
    }
    // Divides by the cells of `x`, so both pictures should be measured on the same grid.
    d.layout = x.layout.empty() ? 0.0 : cells / double(x.layout.size());

    // Colour is what a player scans for first; the outline tells apart the rest.
    d.total = 0.45 * d.colour + 0.35 * d.shape + 0.20 * d.layout;
    return d;
}

std::vector<PairDistance> ClosestPairs(const std::vector<EmojiPicture>& pictures) {
    std::vector<PairDistance> pairs;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Starting after `i` skips self-pairs and mirrored ones and keeps `first` below `second`:
        // 10 pictures give 45 pairs.
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            PairDistance d = Distance(pictures[i], pictures[j]);
            d.first = i;
            d.second = j;
            pairs.push_back(d);
        }
    }
    std::sort(pairs.begin(), pairs.end(),
              [](const PairDistance& a, const PairDistance& b) { return a.total < b.total; });
    return pairs;
}

}  // namespace tessera::tools
