#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "ColourVision.h"

using namespace tessera::tools;

namespace {

// Hue angle in degrees of an sRGB colour, for telling apart what a deficient eye can still
// separate.
double Hue(const std::array<double, 3>& c) {
    const double maxC = std::max({c[0], c[1], c[2]}), minC = std::min({c[0], c[1], c[2]});
    const double chroma = maxC - minC;
    if (chroma <= 0) return 0;
    double h = maxC == c[0]   ? std::fmod((c[1] - c[2]) / chroma + 6, 6)
               : maxC == c[1] ? (c[2] - c[0]) / chroma + 2
                              : (c[0] - c[1]) / chroma + 4;
    return 60 * h;
}

// The severity 1.0 rows of the published table, and colours worked through them by hand
// (sRGB to linear, the matrix, back to sRGB).
TEST(ColourVision, SimulatesEachDeficiencyWithThePublishedMatrix) {
    struct Case {
        Deficiency deficiency;
        std::array<double, 9> matrix;
        std::array<double, 3> input, expected;
    };
    const Case cases[] = {
        {Deficiency::Protanopia,
         {0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116,
          1.051998},
         {255, 0, 0},
         {108.79, 95.03, 0}},
        {Deficiency::Deuteranopia,
         {0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940,
          0.968881},
         {0, 255, 0},
         {238.69, 214.01, 58.44}},
        {Deficiency::Tritanopia,
         {1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367,
          0.303900},
         {0, 0, 255},
         {0, 107.2, 149.76}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.deficiency));
        EXPECT_EQ(SimulationMatrix(c.deficiency), c.matrix);
        const auto seen = Simulate(c.deficiency, c.input[0], c.input[1], c.input[2]);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[size_t(i)], c.expected[size_t(i)], 0.02) << i;
        // Greys stay as they are: every row sums to one.
        for (const double grey : {0.0, 128.0, 255.0}) {
            const auto g = Simulate(c.deficiency, grey, grey, grey);
            for (const double channel : g) EXPECT_NEAR(channel, grey, 0.1);
        }
    }
}

// What the deficiencies are known for: red and green fall together for protanopes and
// deuteranopes, blue and green for tritanopes, while the other pair stays apart.
TEST(ColourVision, ConfusesTheColoursEachDeficiencyIsKnownFor) {
    const std::array<double, 3> red{220, 40, 40}, green{40, 180, 40}, blue{40, 80, 220};
    auto hueGap = [](Deficiency d, const std::array<double, 3>& a, const std::array<double, 3>& b) {
        const double gap =
            std::fabs(Hue(Simulate(d, a[0], a[1], a[2])) - Hue(Simulate(d, b[0], b[1], b[2])));
        return std::min(gap, 360 - gap);
    };
    for (const Deficiency d : {Deficiency::Protanopia, Deficiency::Deuteranopia}) {
        EXPECT_LT(hueGap(d, red, green), 20) << NameOf(d);
        EXPECT_GT(hueGap(d, green, blue), 90) << NameOf(d);
    }
    EXPECT_GT(hueGap(Deficiency::Tritanopia, red, green), 90);
    EXPECT_LT(hueGap(Deficiency::Tritanopia, green, blue), 30);
}

}  // namespace
