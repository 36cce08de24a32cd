#pragma once
// The headless driver's `state` object: the game state and what a player sees and hears.
#include <array>
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace tessera {

class App;
class Tile;

nlohmann::ordered_json DriverState(App& app);

// The rectangle a tile covers on the screen: {x, y, width, height} in pixels, origin top left;
// all zero while there is no world view.
std::array<float, 4> TileScreenRect(const Tile& tile);

}  // namespace tessera
