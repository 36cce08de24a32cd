#pragma once
// The positions a level passed through, one before each ordinary pick, for looking back after
// a loss: the board tiles and the tray's slots, on the places the tiles had then. A refresh
// moves tiles, so each arrangement of places is kept once and the positions name theirs.
#include <vector>

#include "rules/LevelModel.h"
#include "rules/Solver.h"

namespace tessera {

class PlayHistory {
  public:
    struct Step {
        std::vector<int> board;             // the board list
        std::vector<TrayModel::Slot> tray;  // slot order, triples not yet cleared included
        int arrangement = 0;                // index of the places the tiles had
        int pick = -1;                      // the tile picked next
    };

    // Forgets everything and keeps the places of `level`, freshly dealt.
    void Start(const LevelModel& level);
    // The tiles of `level` have new places (a refresh).
    void Arranged(const LevelModel& level);
    // `level` as it stands, just before `tile` is picked.
    void BeforePick(const LevelModel& level, int tile);
    void Clear();

    int Steps() const { return static_cast<int>(steps_.size()); }
    const Step& At(int step) const { return steps_[static_cast<size_t>(step)]; }
    // The tiles with the places, boards and pictures they had at `step`.
    const std::vector<ModelTile>& TilesAt(int step) const;
    // What the solver needs of `step`.
    Solver::Position PositionAt(int step) const;

  private:
    std::vector<BoardModel> arrangements_;
    std::vector<Step> steps_;
    int capacity_ = 7;
};

}  // namespace tessera
