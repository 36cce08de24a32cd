/*
 * Holds the built-in themes as a compile-time table and looks them up by name. Each entry pairs
 * three gradient colours with a pattern and its settings, and a caller gets its own copy of the
 * entry to paint from.
 */
#include "ThemeRecipe.h"

#include <array>

namespace tessera::tools {
namespace {

// Has to be constexpr and declared ahead of the table, whose constant initialiser reads it.
constexpr Rgb white{255.0, 255.0, 255.0};

// Low-contrast pastels: the tiles and the panels must stay the brightest things on screen.
constexpr std::array<ThemeRecipe, 6> recipes{{
    {.name = "Meadow",
     .top = {200, 240, 218},
     .middle = {222, 244, 212},
     .bottom = {255, 243, 204},
     .angle = 0.0,
     .pattern = ThemePattern::Bokeh,
     .patternColour = white,
     .strength = 0.20,
     .scale = 1.0,
     .seed = 11},
    {.name = "Sky",
     .top = {199, 226, 255},
     .middle = {214, 222, 255},
     .bottom = {234, 221, 255},
     .angle = 0.0,
     .pattern = ThemePattern::Dots,
     .patternColour = white,
     .strength = 0.22,
     .scale = 1.0,
     .seed = 23},
    {.name = "Peach",
     .top = {255, 222, 204},
     .middle = {255, 214, 212},
     .bottom = {255, 204, 224},
     .angle = 25.0,
     .pattern = ThemePattern::Stripes,
     .patternColour = white,
     .strength = 0.12,
     .scale = 1.0,
     .seed = 37},
    {.name = "Lagoon",
     .top = {196, 240, 238},
     .middle = {200, 234, 246},
     .bottom = {212, 226, 255},
     .angle = 0.0,
     .pattern = ThemePattern::Waves,
     .patternColour = white,
     .strength = 0.16,
     .scale = 1.0,
     .seed = 41},
    {.name = "Lilac",
     .top = {230, 216, 255},
     .middle = {243, 216, 250},
     .bottom = {255, 220, 236},
     .angle = -20.0,
     .pattern = ThemePattern::Bokeh,
     .patternColour = white,
     .strength = 0.18,
     .scale = 0.7,
     .seed = 53},
    {.name = "Sunset",
     .top = {255, 232, 196},
     .middle = {255, 212, 216},
     .bottom = {222, 212, 255},
     .angle = 0.0,
     .pattern = ThemePattern::Waves,
     .patternColour = Rgb{255, 246, 236},
     .strength = 0.20,
     .scale = 1.6,
     .seed = 67},
}};

}  // namespace

// The match is exact and case-sensitive, so "sky" does not find "Sky". A linear scan is enough for
// six entries, and with duplicate names the first would win.
std::optional<ThemeRecipe> FindThemeRecipe(std::string_view name) {
    for (const ThemeRecipe& recipe : recipes) {
        if (recipe.name == name) {
            // The copy's name still views a string literal, so it stays valid for the whole run.
            return recipe;
        }
    }
    // An unknown or empty name ends here, leaving the caller to report it.
    return std::nullopt;
}

}  // namespace tessera::tools
