/*
 * Simulates how a colour looks with a colour vision deficiency. Each channel is turned from sRGB
 * into linear light, the three are mixed by the matrix for the deficiency, and the results are
 * turned back into sRGB.
 */
#include "ColourVision.h"

#include <algorithm>
#include <cmath>

namespace tessera::tools {
namespace {

// Takes 0..255 and returns 0..1. The curve has a straight part near black: a channel of 10 gives
// 0.039 and is just divided by 12.92, while 11 gives 0.043 and takes the power.
double ToLinear(double channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double ToSrgb(double linear) {
    // The matrices hold negative entries, so a mix can leave 0..1. Pure red under deuteranopia
    // gives a blue of -0.01182, which becomes 0 here.
    const double c = std::clamp(linear, 0.0, 1.0);
    return 255.0 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

}  // namespace

std::string NameOf(Deficiency deficiency) {
    switch (deficiency) {
        case Deficiency::Protanopia:
            return "protanopia";
        case Deficiency::Deuteranopia:
            return "deuteranopia";
        case Deficiency::Tritanopia:
            return "tritanopia";
    }
    // Reached only by a value outside the enumeration.
    return "unknown";
}

const std::array<double, 9>& SimulationMatrix(Deficiency deficiency) {
    // Severity 1.0 of the paper's table.
    static const std::array<double, 9> protanopia{0.152286,  1.052583,  -0.204868,
                                                  0.114503,  0.786281,  0.099216,
                                                  -0.003882, -0.048116, 1.051998};
    static const std::array<double, 9> deuteranopia{
        0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940, 0.968881};
    static const std::array<double, 9> tritanopia{1.255528,  -0.076749, -0.178779,
                                                  -0.078411, 0.930809,  0.147602,
                                                  0.004733,  0.691367,  0.303900};
    switch (deficiency) {
        case Deficiency::Protanopia:
            return protanopia;
        case Deficiency::Deuteranopia:
            return deuteranopia;
        case Deficiency::Tritanopia:
            // Leaves the switch for the return below, so the function ends in a valid reference
            // whatever value comes in.
            break;
    }
    return tritanopia;
}

std::array<double, 3> Simulate(Deficiency deficiency, double r, double g, double b) {
    const std::array<double, 9>& m = SimulationMatrix(deficiency);
    const double lr = ToLinear(r), lg = ToLinear(g), lb = ToLinear(b);
    // Each matrix row sums to about 1, so greys stay grey. Pure red under deuteranopia mixes to
    // 0.367, 0.280 and -0.012, which comes out near 163, 144 and 0.
    return {ToSrgb(m[0] * lr + m[1] * lg + m[2] * lb), ToSrgb(m[3] * lr + m[4] * lg + m[5] * lb),
            ToSrgb(m[6] * lr + m[7] * lg + m[8] * lb)};
}

}  // namespace tessera::tools
