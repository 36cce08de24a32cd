#pragma once
// The headless driver: the game's own automation interface. One command a line in, exactly one
// line of JSON out: {"ok":true,...} or {"ok":false,"error":"..."}. Commands are listed in
// HelpText() (Options.h).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tessera {

class App;

class Driver {
public:
    explicit Driver(App& app) : app_(app) {}

    // Runs one command and returns its answer (no newline).
    std::string Execute(std::string_view line);

    // The `state` object: the game state and what a player sees and hears.
    nlohmann::ordered_json State();

private:
    nlohmann::ordered_json Tap(float x, float y);
    void RunFramesFor(double seconds);

    App& app_;
};

}  // namespace tessera
