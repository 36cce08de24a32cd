/*
 * Advances a simulated clock by one fixed step per call.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

namespace engine {

double HeadlessPlatform::WaitForFrame(int) {
    now_ += kFrameDelta;
    return kFrameDelta;
}

}  // namespace engine
