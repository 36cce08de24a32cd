#pragma once
// Turns a figure into a stacked layout of boards. Every board alternates between two tile grids
// half a tile apart, so each upper tile sits over the corners of the tiles below it; each board
// is a smaller (pyramid) or equal (tower) copy of the figure, keeps only tiles that rest on the
// board below, and lies nearer the viewer than the board below.
//
// Frame limits: tile centres stay within |x| <= 3.5 and |y| <= halfHeight (4.5 world units
// unless the plan asks for less), so the board is at most 8 x 10 tiles. A shorter frame squashes
// the figure to its height, so the silhouette stays whole and the board still uses the width:
// the camera fits the board's real span into the band between the HUD and the boosters, and a
// board too tall for that band at the smallest tile size is designed again in a shorter frame
// (see main.cpp).
#include <string>

#include "Figure.h"
#include "rules/BoardData.h"

namespace tessera {

inline constexpr int kMaxBoards = 12;

struct LayoutPlan {
    const Figure* figure = nullptr;
    int targetTiles = 0;  // the layout comes out within a few tiles of this, a multiple of 3
    int boards = 2;       // boards to start from; more are added when the figure runs out of room
    int maxBoards = kMaxBoards;  // never more boards than this, even if the tiles fall short
    bool tower = false;          // equal boards instead of a pyramid
    int halfHeight = 450;        // raw: largest |y| of a tile centre; 450, 400, 350, ...
};

class LayoutDesigner {
  public:
    static constexpr int kHalfWidth = 350;   // raw: largest |x| of a tile centre
    static constexpr int kHalfHeight = 450;  // raw: largest |y| of a tile centre, tallest frame
    static constexpr int kBoardStep = 10;    // raw z between boards: 0.1 unit, far above the
                                             // depth term of an offset (under 0.01 unit)

    static BoardData Design(const LayoutPlan& plan);

  private:
    static BoardData Stack(const Figure& figure, int boards, float scale, bool tower,
                           int halfHeight);
    static void TrimToTriples(BoardData& layout);
};

}  // namespace tessera
