#pragma once

#include <cstddef>
#include <vector>

#include "EmojiPicture.h"

namespace tessera::tools {

// How far apart two tile pictures look, each part in 0..1 (0 = the same).
struct PairDistance {
    std::size_t first = 0;
    std::size_t second = 0;
    double colour = 0.0;  // mean colour difference and hue histogram overlap
    double shape = 0.0;   // 1 - IoU of the opaque masks
    double layout = 0.0;  // where the colours sit, seen on the tile face
    double total = 0.0;   // the weighted sum the threshold applies to
};

PairDistance Distance(const EmojiPicture& x, const EmojiPicture& y);

// Every pair of `pictures`, closest first.
std::vector<PairDistance> ClosestPairs(const std::vector<EmojiPicture>& pictures);

}  // namespace tessera::tools
