#pragma once
// The level controller. It loads the level catalogue at start-up and announces the booster
// stocks and the player's level.
#include <string>
#include <vector>

#include "board/BoardData.h"
#include "board/Level.h"
#include "core/BaseController.h"
#include "core/LevelManagerState.h"

namespace tessera {

class LevelManager : public BaseController<LevelManager, LevelManagerState> {
public:
    // Scene settings.
    int DebugLevel = -1;          // development override of the player's level; <= 0: none
    int maxCurrentLevel = 1550;   // highest layout number that exists
    std::string configlevelPath = "LevelConfigs";

    std::vector<Level> LevelDatas;  // the catalogue, in file order
    Level level;                    // the record of the level being played
    BoardData boardData;            // the layout of the level being played

    // Reads the catalogue "Level" and announces the stocks (undo, hint, refresh) and the level.
    static void LoadGameData();
};

}  // namespace tessera
