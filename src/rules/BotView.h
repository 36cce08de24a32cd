#pragma once
// What the greedy player looks at: the free board tiles in board-list order with their
// pictures and the pictures of the tiles each alone covers, the tray's pictures in slot order
// and its capacity. It sees covered tiles' pictures, as a player sees them tinted.
#include <vector>

#include "rules/LevelModel.h"

namespace tessera {

struct BotView {
    struct FreeTile {
        int tile = -1;                         // the filler's own handle for the tile
        int id = 0;                            // its picture
        int uncoverBegin = 0, uncoverEnd = 0;  // its range of `uncovered`
    };

    std::vector<FreeTile> free;
    std::vector<int> uncovered;  // pictures of the tiles a free tile alone covers
    std::vector<int> tray;       // pictures, slot order
    int trayCapacity = 7;

    // Fills the view from the level as it stands; a free tile's handle is its tile index.
    void Fill(const LevelModel& level);

    void Clear() {
        free.clear();
        uncovered.clear();
        tray.clear();
    }
    // Adds a free tile; the pictures it alone covers follow through AddUncovered.
    void AddFree(int tile, int id) {
        const int at = static_cast<int>(uncovered.size());
        free.push_back({tile, id, at, at});
    }
    void AddUncovered(int id) {
        uncovered.push_back(id);
        free.back().uncoverEnd = static_cast<int>(uncovered.size());
    }
};

}  // namespace tessera
