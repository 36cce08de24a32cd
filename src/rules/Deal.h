#pragma once
// The pictures still to deal: a deal list from which each tile takes the entry at a uniformly
// drawn index of what remains, the rest keeping their order. A counting tree finds the entry,
// so a whole board of n tiles deals in n log n instead of the n² of erasing from a list.
#include <vector>

#include "engine/core/Random.h"

namespace tessera {

class Deal {
  public:
    explicit Deal(std::vector<int> ids);

    int Remaining() const { return remaining_; }
    // Removes and returns the entry at index `random.Range(0, Remaining())` of what remains;
    // one draw per call, as an erase from the list would make it. Call only while entries remain.
    int Take(engine::Random& random);

  private:
    std::vector<int> ids_;
    std::vector<int> tree_;  // counts of entries left, over the one-based Fenwick ranges
    int remaining_ = 0;
    int topBit_ = 1;  // the largest power of two not above the list's length
};

}  // namespace tessera
