#pragma once
// The headless driver's `state` object: the game state and what a player sees and hears.
#include <nlohmann/json.hpp>

namespace tessera {

class App;

nlohmann::ordered_json DriverState(App& app);

}  // namespace tessera
