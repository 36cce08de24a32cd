#pragma once
// One level of the rules: board, tray, picks and the three boosters, with every move instant.
// A pick the tray refuses leaves the tile on the board, where it keeps covering and still
// counts for the win.
#include "rules/BoardModel.h"
#include "rules/TrayModel.h"

namespace tessera {

enum class LevelResult { Playing, Won, Lost };

enum class PickResult {
    Locked,   // covered and not forced: nothing happens
    Refused,  // the tray is full or holds the tile: the tile stays on the board
    Added,    // the tile went into the tray
};

class LevelModel {
  public:
    explicit LevelModel(int trayCapacity = 7) : tray_(trayCapacity) {}

    // Builds the board and deals its pictures; false when the layout cannot be built.
    bool Load(const BoardLayout& layout, int difficulty, engine::Random& random);

    // Picks a board tile and settles the tray. Nothing happens once the level has ended.
    PickResult PickTile(int tile, bool isForce = false);

    // The boosters. Each returns whether it ran (whether its stock would be paid).
    bool Hint();
    bool Undo();
    bool SwapTiles(engine::Random& random);
    // After a loss: four tiles go back from the tray and play goes on.
    void Continue();

    LevelResult Result() const { return result_; }
    const BoardModel& Board() const { return board_; }
    const TrayModel& Tray() const { return tray_; }
    int TriplesCleared() const { return triplesCleared_; }

  private:
    PickResult Pick(int tile, bool isForce);
    bool UndoOne();
    void SettleTray();

    BoardModel board_;
    TrayModel tray_;
    LevelResult result_ = LevelResult::Playing;
    int triplesCleared_ = 0;
};

}  // namespace tessera
