/*
 * Copies the tray and the unlocked board tiles of a level into a flat view.
 */
#include "rules/BotView.h"

namespace tessera {

void BotView::Fill(const LevelModel& level) {
    const BoardModel& board = level.Board();
    Clear();
    trayCapacity = level.Tray().Capacity();
    for (const TrayModel::Slot& s : level.Tray().Tiles()) tray.push_back(s.id);
    for (int tile : board.BoardList()) {
        if (board.IsLock(tile)) continue;
        AddFree(tile, board.Tile(tile).id);
        // A count of 1 means this tile is the only cover, so picking it would open that one.
        for (int under : board.Covers(tile))
            if (board.Tile(under).place == TilePlace::Board && board.CoverCount(under) == 1)
                AddUncovered(board.Tile(under).id);
    }
}

}  // namespace tessera
