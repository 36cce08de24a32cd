#pragma once
// The window build playing on its own, for measuring it like a player would use it: taps Play
// on the main menu, then, every `interval` seconds of real time while a level is in play, the
// tile the built-in bot picks next, as a tap of the pointer. It times the frames drawn after
// each pick (the first one, then the frame intervals of the flight) and logs their figures
// every ten picks and at the end.
#include <cstdint>
#include <optional>
#include <vector>

#include "board/GameBot.h"
#include "engine/Engine.h"

namespace tessera {

class AutoPlayer {
  public:
    AutoPlayer(engine::Engine& engine, double interval, uint64_t seed);

    // After the platform has fed this frame's input: adds the next tap when one is due.
    void BeforeFrame(double now);
    // After the frame was drawn and presented.
    void AfterFrame(double now);
    // Real seconds until the next tap is due, for the idle wait.
    double SecondsUntilTap(double now) const;
    // Logs the figures of every pick so far.
    void Report();

  private:
    engine::Engine& engine_;
    double interval_;
    GameBot bot_;
    double nextTap_ = 0;
    std::optional<engine::Vec2> release_;  // a tap pressed last frame, released this one
    std::optional<double> pickedAt_;       // the last pick, until its flight's frames are in
    double lastFrame_ = 0;
    bool firstTaken_ = false;
    int picks_ = 0;
    std::vector<double> first_;      // ms from a pick's tap to its first drawn frame
    std::vector<double> intervals_;  // ms between frames drawn while a tile flies
};

}  // namespace tessera
