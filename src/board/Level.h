#pragma once
// One record of the level catalogue: record i holds level number i + 1.
#include <cstdint>

#include "engine/data/Json.h"

namespace tessera {

struct Level {
    int32_t ID = 1;  // identity for reward claims
    int32_t MapID = 1;
    int32_t LevelID = 1;  // the layout number while a level starts, then the player's level
    int32_t Map = 1;
    int32_t Difficulty = 3;  // distinct pictures dealt on the board
    int32_t BaseGold = 5;
    int32_t StarGold1 = 1;
    int32_t StarGold2 = 2;
    int32_t StarGold3 = 3;
    int32_t Condition = 0;
    // A peak of the curve, harder than the levels around it; the level card and the HUD say so.
    // Catalogues written before levels were marked read as not hard.
    bool Hard = false;
};
ENGINE_JSON_RECORD(Level, ID, MapID, LevelID, Map, Difficulty, BaseGold, StarGold1, StarGold2,
                   StarGold3, Condition, Hard)

}  // namespace tessera
