#pragma once
// One tile of the rules: where it sits on its board (world units, as the game places it)
// and where it is now.

namespace tessera {

enum class TilePlace { Board, Tray, Cleared };

struct ModelTile {
    int boardIndex = 0;         // higher index lies above
    float x = 0, y = 0, z = 0;  // board-local position; smaller z is nearer the viewer
    int id = 0;                 // picture, 0 to Difficulty - 1
    TilePlace place = TilePlace::Board;
};

}  // namespace tessera
