#include "rules/Deal.h"

#include <cstddef>

namespace tessera {

Deal::Deal(std::vector<int> ids) : ids_(std::move(ids)), remaining_(static_cast<int>(ids_.size())) {
    const std::size_t n = ids_.size();
    tree_.assign(n + 1, 0);
    // Every entry counts once: node i covers the (i & -i) entries ending at i.
    for (std::size_t i = 1; i <= n; ++i) tree_[i] = static_cast<int>(i & (~i + 1));
    while (static_cast<std::size_t>(topBit_) * 2 <= n) topBit_ *= 2;
}

int Deal::Take(engine::Random& random) {
    int rank = random.Range(0, remaining_);
    // Descends to the entry with `rank` entries left before it.
    std::size_t at = 0;
    const std::size_t n = ids_.size();
    for (std::size_t step = static_cast<std::size_t>(topBit_); step > 0; step /= 2) {
        const std::size_t next = at + step;
        if (next <= n && tree_[next] <= rank) {
            at = next;
            rank -= tree_[next];
        }
    }
    // `at` entries lie before the one taken, which is at index `at`.
    for (std::size_t i = at + 1; i <= n; i += i & (~i + 1)) --tree_[i];
    --remaining_;
    return ids_[at];
}

}  // namespace tessera
