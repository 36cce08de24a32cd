#pragma once
// How a picture looks to a player with a colour vision deficiency: the simulation of Machado,
// Oliveira and Fernandes (2009) at severity 1.0 (full dichromacy), applied in linear RGB.

#include <array>
#include <string>

namespace tessera::tools {

enum class Deficiency { Protanopia, Deuteranopia, Tritanopia };

inline constexpr std::array<Deficiency, 3> kDeficiencies{
    Deficiency::Protanopia, Deficiency::Deuteranopia, Deficiency::Tritanopia};

std::string NameOf(Deficiency deficiency);

// Row-major 3 x 3 matrix taking linear RGB seen by normal vision to the linear RGB that gives
// the same response to the deficient eye.
const std::array<double, 9>& SimulationMatrix(Deficiency deficiency);

// An sRGB colour (0..255 a channel) as `deficiency` sees it, in sRGB again, clamped to the gamut.
std::array<double, 3> Simulate(Deficiency deficiency, double r, double g, double b);

}  // namespace tessera::tools
