#include "rules/LayoutBounds.h"

#include <algorithm>

#include "rules/BoardModel.h"

namespace tessera {

LayoutBounds LayoutBounds::Of(const BoardData& layout, engine::Vec2 tileSize) {
    bool any = false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const BoardData::BoardConfig& board : layout.l)
        for (const BoardData::Pos& offset : board.t) {
            // The board's origin counts: a board set off to one side moves its tiles there.
            const ModelTile at = BoardModel::Place(board, offset);
            minX = any ? std::min(minX, at.x) : at.x;
            maxX = any ? std::max(maxX, at.x) : at.x;
            minY = any ? std::min(minY, at.y) : at.y;
            maxY = any ? std::max(maxY, at.y) : at.y;
            any = true;
        }
    return {{maxX - minX + tileSize.x, maxY - minY + tileSize.y},
            {(minX + maxX) / 2, (minY + maxY) / 2}};
}

}  // namespace tessera
