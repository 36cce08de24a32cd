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

    // soleCover[i] <- the index of the only entry covering entries[i], or -1 when none or
    // several cover it: the tiles a pick of that one entry would uncover. Resized to fit.
    void SoleCovers(std::span<const Entry> entries, std::vector<int>& soleCover);

  private:
    static constexpr int kCellsPerUnit = 2;

    struct CellEntry {
        Entry entry;
        int index;  // into the entries searched
    };

    // Calls visit(tile, coveringTile) for the covers of every entry, highest board first; the
    // search of a tile stops when visit returns false, or after its first cover if `firstOnly`.
    template <class Visit>
    void Search(std::span<const Entry> entries, bool firstOnly, Visit visit);

    std::vector<int> cellStart_, tileCell_, fill_;
    std::vector<CellEntry> cellEntries_;  // entries in cell order
};

}  // namespace tessera
