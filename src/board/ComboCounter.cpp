/*
 * Extends the combo while the gap stays within the window, edge included.
 */
#include "board/ComboCounter.h"

namespace tessera {

int ComboCounter::Count(double now) {
    count_ = count_ > 0 && now - last_ <= window_ ? count_ + 1 : 1;
    last_ = now;
    return count_;
}

}  // namespace tessera
