#pragma once
// Robert Penner's easing curves. Each maps progress t in [0, 1] to an eased value that is 0 at
// t = 0 and 1 at t = 1 (Back and Elastic overshoot in between). Pure functions.
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// `t` is clamped to [0, 1].
float EaseValue(Ease ease, float t);

}  // namespace engine
