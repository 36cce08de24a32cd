#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessera::tools {

struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

// The gentle pattern laid over a theme's gradient.
enum class ThemePattern { Bokeh, Dots, Stripes, Waves };

// How to paint one background, in design units of a 1080x1920 portrait picture. Colours are
// sRGB 0..255; strengths are the pattern's opacity at its strongest, 0..1.
struct ThemeRecipe {
    std::string_view name;
    Rgb top;
    Rgb middle;
    Rgb bottom;
    double angle = 0.0;  // gradient direction in degrees away from straight down, clockwise
    ThemePattern pattern = ThemePattern::Bokeh;
    Rgb patternColour{255.0, 255.0, 255.0};
    double strength = 0.1;
    double scale = 1.0;  // pattern size relative to its standard size
    std::uint64_t seed = 1;
};

// The recipe called `name` (the picture's file name without extension), if there is one.
std::optional<ThemeRecipe> FindThemeRecipe(std::string_view name);

}  // namespace tessera::tools
