#pragma once
// "Show me" after a loss: finds the last position of the level from which it could still have
// been won without boosters, rewinds the board there with a short animation, pulses the pick
// that would have saved it and plays the winning line on for a few moves at a readable pace,
// then shows the loss again exactly as it was. It only shows: the level's rules, its tiles and
// its tray are left untouched (the replay draws its own tiles from the pool and returns them).
#include <functional>
#include <unordered_map>
#include <vector>

#include "board/Tile.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace tessera {

class LevelManager;

class SavingReplay {
  public:
    static constexpr int kMovesShown = 6;          // picks of the winning line played on
    static constexpr float kRewindSeconds = 0.6f;  // the board going back
    static constexpr float kPulseSeconds = 0.3f;   // one swell of the saving pick (twice)
    static constexpr float kMoveSeconds = 0.8f;    // one pick of the line, flight and pause

    explicit SavingReplay(LevelManager& levels) : levels_(levels) {}

    // Whether the level has positions to look back on.
    bool Available() const;
    bool Playing() const { return playing_; }
    // Starts the replay unless one runs; `done` runs once the loss shows again, with whether a
    // winning line was found and shown.
    void Play(std::function<void(bool shown)> done);

    // Stops a replay at once and shows the loss again (a new level or the menu is coming).
    void Stop();

  private:
    engine::Routine Run(std::function<void(bool)> done);
    // The stand-in showing tile `index` during the replay, or null.
    Tile* Ghost(int index) const;
    Tile* MakeGhost(int index);
    void End();

    LevelManager& levels_;
    engine::RoutineHandle routine_;
    struct Hidden {
        TileHandle tile;
        engine::Vec3 scale;
    };
    std::unordered_map<int, TileHandle> ghosts_;
    std::vector<Hidden> hidden_;  // the level's own tiles, shrunk away meanwhile
    bool playing_ = false;
};

}  // namespace tessera
