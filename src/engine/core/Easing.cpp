/*
 * EaseValue clamps the progress and picks a curve. Most families are written only in their In
 * form, and the Out and InOut templates mirror it to get the other two. Bounce starts from its Out
 * form instead, and the in-out elastic has a formula of its own.
 */
#include "engine/core/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness joined end to end. Each later branch recentres t on its own
// arc and adds that arc's lowest height, so neighbours meet at 1. For t = 0.5 the second arc gives
// 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The In and InOut forms of a curve from its In form.
template <class In>
float InOut(float t, In in) {
    // The first half is the In curve at double speed and half height; the second is that half
    // turned about (0.5, 0.5). With the quadratic, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}
template <class In>
float Out(float t, In in) {
    // Runs the curve backwards and upside down: the quadratic at t = 0.25 gives 1 - 0.5625 =
    // 0.4375.
    return 1 - in(1 - t);
}

float InPow(float t, int power) {
    float r = 1;
    for (int i = 0; i < power; ++i) r *= t;
    return r;
}
float InSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float InExpo(float t) {
    // The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to exactly
    // 0.
    return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
}
float InCirc(float t) {
    // The max keeps the root's argument from going negative, which would yield NaN.
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float InBack(float t) {
    // Negative until t passes kBack / (kBack + 1), about 0.63; at t = 1 the two terms leave 1.
    return (kBack + 1) * t * t * t - kBack * t * t;
}
float InBackInOut(float t) {
    return (kBackInOut + 1) * t * t * t - kBackInOut * t * t;
}
float InElastic(float t) {
    // The formula misses 0 slightly at the start, so both ends are returned exactly.
    if (t == 0 || t == 1) return t;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
// Penner's in-out elastic has a longer period than its in and out forms.
float InOutElastic(float t) {
    if (t == 0 || t == 1) return t;
    const float wave = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
    // At t = 0.5 the wave is -1 and both branches give 0.5, so the halves join without a jump.
    return t < 0.5f ? -std::pow(2.0f, 20 * t - 10) * wave / 2
                    : std::pow(2.0f, -20 * t + 10) * wave / 2 + 1;
}
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}
}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const auto quad = [](float x) { return InPow(x, 2); };
    const auto cubic = [](float x) { return InPow(x, 3); };
    const auto quart = [](float x) { return InPow(x, 4); };
    const auto quint = [](float x) { return InPow(x, 5); };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return Out(t, InSine);
        case Ease::InOutSine:
            return InOut(t, InSine);
        case Ease::InQuad:
            return quad(t);
        case Ease::OutQuad:
            return Out(t, quad);
        case Ease::InOutQuad:
            return InOut(t, quad);
        case Ease::InCubic:
            return cubic(t);
        case Ease::OutCubic:
            return Out(t, cubic);
        case Ease::InOutCubic:
            return InOut(t, cubic);
        case Ease::InQuart:
            return quart(t);
        case Ease::OutQuart:
            return Out(t, quart);
        case Ease::InOutQuart:
            return InOut(t, quart);
        case Ease::InQuint:
            return quint(t);
        case Ease::OutQuint:
            return Out(t, quint);
        case Ease::InOutQuint:
            return InOut(t, quint);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return Out(t, InExpo);
        case Ease::InOutExpo:
            return InOut(t, InExpo);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return Out(t, InCirc);
        case Ease::InOutCirc:
            return InOut(t, InCirc);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Out(t, InBack);
        case Ease::InOutBack:
            // Uses the larger constant because InOut halves the curve's height, and the overshoot
            // with it.
            return InOut(t, InBackInOut);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return Out(t, InElastic);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, InBounce);
    }
    // Reached only for a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace engine
