#pragma once
// The headless driver: the game's own automation interface. One command a line in, exactly one
// line of JSON out: {"ok":true,...} or {"ok":false,"error":"..."}. Commands are listed in
// HelpText() (Options.h).
#include <cstdint>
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
    // Plays the level in Play with the greedy bot for up to `limit` moves (all when negative).
    nlohmann::ordered_json PlayBot(long limit);
    // Runs frames until the tray's flights and clears and any booster's moves have settled.
    void Settle();
    void RunFramesFor(double seconds);

    App& app_;
    uint64_t botSeed_ = 1;  // each bot command plays with the next seed
};

}  // namespace tessera
