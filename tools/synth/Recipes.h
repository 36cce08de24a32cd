#pragma once
// The game's sounds, composed in C major pentatonic so any two that overlap agree.
#include <functional>
#include <string>
#include <vector>

#include "Signal.h"

namespace synth {

struct Recipe {
    std::string name;  // the clip name, and the file name without ".wav"
    std::function<Signal()> render;
};

const std::vector<Recipe>& Recipes();

}  // namespace synth
