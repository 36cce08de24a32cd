#include "LayoutDesigner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tessera {
namespace {

// Board k's copy of the figure relative to the bottom board.
float Shrink(int k, bool tower) {
    return std::max(0.3f, 1.0f - (tower ? 0.04f : 0.13f) * static_cast<float>(k));
}

bool Rests(const BoardData::BoardConfig& below, int x, int y) {
    for (const BoardData::Pos& t : below.t) {
        const int dx = t.p[0] - x, dy = t.p[1] - y;
        if (dx * dx + dy * dy < 100 * 100) return true;
    }
    return false;
}

}  // namespace

BoardData LayoutDesigner::Stack(const Figure& figure, int boards, float scale, bool tower,
                                int halfHeight) {
    BoardData layout;
    // The figure's height follows the frame's: the tallest frame keeps the figure's proportions.
    const float squash = static_cast<float>(halfHeight + 50) / static_cast<float>(kHalfHeight + 50);
    for (int k = 0; k < boards; ++k) {
        BoardData::BoardConfig board;
        board.p = {0, 0, -kBoardStep * k};
        // Even and odd boards sit on grids half a tile apart (in the tallest frame board 0 on
        // half-tile centres, 8 x 10 at most, board 1 on whole ones, 7 x 9).
        const int phase = k % 2 == 0 ? 50 : 0;
        const float s = scale * Shrink(k, tower) * 100.0f;
        for (int y = halfHeight - (50 - phase); y >= -halfHeight; y -= 100) {
            for (int x = -(kHalfWidth - (50 - phase)); x <= kHalfWidth; x += 100) {
                if (!figure.Inside(static_cast<float>(x) / s, static_cast<float>(y) / (s * squash)))
                    continue;
                if (k > 0 && !Rests(layout.l.back(), x, y)) continue;
                board.t.push_back({x, y, 0});
            }
        }
        if (board.t.empty()) break;
        layout.l.push_back(std::move(board));
    }
    return layout;
}

void LayoutDesigner::TrimToTriples(BoardData& layout) {
    // Take tiles off the top so the figure stays symmetric: a mirror pair removes 2, a tile on
    // the middle column removes 1.
    auto takePair = [&]() {
        for (auto b = layout.l.rbegin(); b != layout.l.rend(); ++b) {
            auto& tiles = b->t;
            // The outermost pair of the board: largest |x|, then lowest.
            int best = -1;
            for (size_t i = 0; i < tiles.size(); ++i) {
                const auto& at = tiles[i].p;
                if (at[0] <= 0) continue;
                if (best < 0) {
                    best = static_cast<int>(i);
                    continue;
                }
                const auto& top = tiles[static_cast<size_t>(best)].p;
                if (at[0] > top[0] || (at[0] == top[0] && at[1] < top[1]))
                    best = static_cast<int>(i);
            }
            if (best < 0) continue;
            const auto right = tiles[static_cast<size_t>(best)].p;
            std::erase_if(tiles, [&](const BoardData::Pos& t) {
                return (t.p[0] == right[0] || t.p[0] == -right[0]) && t.p[1] == right[1];
            });
            return true;
        }
        return false;
    };
    auto takeMiddle = [&]() {
        for (auto b = layout.l.rbegin(); b != layout.l.rend(); ++b) {
            auto& tiles = b->t;
            for (auto t = tiles.begin(); t != tiles.end(); ++t) {
                if (t->p[0] == 0) {
                    tiles.erase(t);
                    return true;
                }
            }
        }
        return false;
    };
    while (layout.TileCount() % 3 != 0) {
        const bool taken =
            layout.TileCount() % 3 == 2 ? takePair() || takeMiddle() : takeMiddle() || takePair();
        if (!taken) break;
    }
    std::erase_if(layout.l, [](const BoardData::BoardConfig& b) { return b.t.empty(); });
    for (size_t k = 0; k < layout.l.size(); ++k)
        layout.l[k].p[2] = -kBoardStep * static_cast<int>(k);
}

BoardData LayoutDesigner::Design(const LayoutPlan& plan) {
    BoardData best;
    int bestError = -1;
    for (int boards = std::max(1, plan.boards); boards <= std::min(kMaxBoards, plan.maxBoards);
         ++boards) {
        bool reached = false;
        for (float scale = 0.6f; scale <= 6.0f; scale += 0.05f) {
            BoardData layout = Stack(*plan.figure, boards, scale, plan.tower, plan.halfHeight);
            const int count = layout.TileCount();
            const int error = std::abs(count - plan.targetTiles);
            if (bestError < 0 || error < bestError) {
                best = std::move(layout);
                bestError = error;
            }
            if (count >= plan.targetTiles) {
                reached = true;
                break;
            }
        }
        if (reached && bestError <= std::max(3, plan.targetTiles / 12)) break;
    }
    TrimToTriples(best);
    return best;
}

}  // namespace tessera
