#include "engine/core/NextFrame.h"

#include <algorithm>

namespace engine {

NextFrame NextFrame::After(double untilWork, double spent, double longest) {
    if (!(untilWork > 0)) return {};
    // A frame that took longer than the wait runs the next one at once, never in the past.
    return {false, std::clamp(untilWork - std::max(0.0, spent), 0.0, longest)};
}

}  // namespace engine
