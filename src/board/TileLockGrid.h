#pragma once
// Which board tiles are covered: a tile is covered while a tile of a strictly higher board lies
// with its centre less than one unit away (squared distance below 1 in float, as the pairwise
// test). Half-unit cells keep the search to the few neighbours that can cover; scratch memory
// is kept between calls so a steady board allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

namespace tessera {

class TileLockGrid {
  public:
    struct Entry {
        float x, y;  // board-local centre, world units
        int board;   // board index
    };

    // covered[i] <- whether entries[i] is covered by another entry; resized to fit.
    void Compute(std::span<const Entry> entries, std::vector<uint8_t>& covered);

  private:
    static constexpr int kCellsPerUnit = 2;

    std::vector<int> cellStart_, tileCell_, fill_;
    std::vector<Entry> cellEntries_;  // entries in cell order
};

}  // namespace tessera
