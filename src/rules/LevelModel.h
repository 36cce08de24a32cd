#pragma once
// One level of the rules: board, tray, picks, the three boosters and continue. Every operation
// changes the rules' state at once and reports what moved, so a caller with instant moves (the
// bot, the level generator) and the game, which animates each report, play the same rules. The
// game clears the tray one step at a time once its flights have landed (SettleStep) and
// publishes the covering after an undo, a refresh or a continue once they have settled
// (UpdateLockTiles); an instant caller uses PickTile, Settle and UpdateLockTiles at once.
// A pick the tray refuses leaves the tile on the board, where it keeps covering and still
// counts for the win.
#include <optional>
#include <utility>
#include <vector>

#include "rules/BoardModel.h"
#include "rules/TrayModel.h"

namespace tessera {

enum class LevelResult { Playing, Won, Lost };

enum class PickResult {
    Locked,   // covered and not forced: nothing happens
    Refused,  // not on the board, the tray is full or the level has ended: nothing moves
    Added,    // the tile went into the tray
};

class LevelModel {
  public:
    struct Pick {
        int tile = -1;
        PickResult result = PickResult::Refused;
    };

    explicit LevelModel(int trayCapacity = 7) : tray_(trayCapacity) {}

    // Builds the board and deals its pictures; false when the layout cannot be built.
    bool Load(const BoardData& layout, int difficulty, engine::Random& random);

    // Moves a board tile into its tray slot unless it is covered (and not forced) or refused;
    // the covering is published again. The tray is not cleared: see SettleStep and Settle.
    PickResult PickTile(int tile, bool isForce = false);
    // One clearing step of the tray (TrayModel::ClearStep), with the win and the loss it makes.
    TrayModel::Step SettleStep(const TrayModel::Moving& moving = {});
    // Clearing steps until nothing clears, as once every flight has landed.
    void Settle();
    // Publishes the covering of the board as it stands.
    void UpdateLockTiles() { board_.UpdateLockTiles(); }

    // The hint: the tray's leftmost tile, or else the first board tile of the highest board that
    // still has tiles, then twice the first board tile of the same picture, all forced. Returns
    // the picks in order, or nothing when the hint cannot run (an empty board, an ended level);
    // a hint that runs may still find nothing to pick.
    std::optional<std::vector<Pick>> Hint();
    // The most recent arrival still in the tray goes back to the end of the board list; nothing
    // once the level has ended.
    std::optional<int> Undo();
    // Refresh: the board tiles exchange places and boards in random pairs; the pairs exchanged.
    std::vector<std::pair<int, int>> SwapTiles(engine::Random& random);
    // After a loss: four undos, and play goes on. Returns the tiles that came back.
    std::vector<int> Continue();

    LevelResult Result() const { return result_; }
    const BoardModel& Board() const { return board_; }
    const TrayModel& Tray() const { return tray_; }
    int TriplesCleared() const { return triplesCleared_; }

  private:
    PickResult Take(int tile, bool isForce);
    std::optional<int> UndoOne();

    BoardModel board_;
    TrayModel tray_;
    LevelResult result_ = LevelResult::Playing;
    int triplesCleared_ = 0;
};

}  // namespace tessera
