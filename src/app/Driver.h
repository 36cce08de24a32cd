#pragma once
// The headless driver: the game's own automation interface. One command a line in, exactly one
// line of JSON out: {"ok":true,...} or {"ok":false,"error":"..."}. Commands and their bounds are
// listed in DriverCommandHelp() (DriverCommand.h).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/DriverCommand.h"

namespace tessera {

class App;

class Driver {
  public:
    explicit Driver(App& app) : app_(app) {}

    // Runs one command line and returns its answer, one line of valid JSON (no newline),
    // whatever the line holds. The one entry point of the protocol (stdin, the browser).
    std::string Execute(std::string_view line);

    // The `state` object: the game state and what a player sees and hears.
    nlohmann::ordered_json State();

  private:
    nlohmann::ordered_json Run(const DriverCommand& command);
    nlohmann::ordered_json Tap(float x, float y);
    // Plays the level in Play with the greedy bot for up to `limit` moves (all when negative);
    // gives up after DriverLimits::kBotPatienceFrames frames without progress.
    nlohmann::ordered_json PlayBot(long limit);
    // Runs frames until the tray's flights and clears and any booster's moves have settled, at
    // most DriverLimits::kBotPatienceFrames; returns the frames run.
    long Settle();
    // The solver's verdict on the level as it stands, with the winning picks.
    nlohmann::ordered_json Solve();
    // Runs up to `frames` frames, fewer when the process is asked to quit; returns those run.
    long RunFrames(long frames);
    // The frames `seconds` of game time take, at most `most`.
    static long FramesFor(double seconds, long most);

    App& app_;
    uint64_t botSeed_ = 1;  // each bot command plays with the next seed
};

}  // namespace tessera
