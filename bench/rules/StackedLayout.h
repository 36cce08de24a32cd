#pragma once
// A deep layout for the board benchmarks of the rules and of the game.
#include "rules/BoardData.h"

namespace tessera::bench {

// Boards alternating between half-tile and whole-tile grids, `columns` x `rows` each, stacked
// until `tiles` positions are placed.
inline BoardData Stacked(int tiles, int columns, int rows) {
    BoardData layout;
    for (int k = 0; layout.TileCount() < tiles; ++k) {
        const int half = k % 2 == 0 ? 50 : 0;
        BoardData::BoardConfig board{{0, 0, -10 * k}, {}};
        const int cols = columns - (k % 2), rowCount = rows - (k % 2);
        for (int y = 0;
             y < rowCount && layout.TileCount() + static_cast<int>(board.t.size()) < tiles; ++y)
            for (int x = 0;
                 x < cols && layout.TileCount() + static_cast<int>(board.t.size()) < tiles; ++x)
                board.t.push_back(
                    {(x - cols / 2) * 100 + half, (y - rowCount / 2) * 100 + half, 0});
        layout.l.push_back(std::move(board));
    }
    return layout;
}

}  // namespace tessera::bench
