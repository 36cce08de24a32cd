/*
 * Builds the tiles of a level, works out which lie over which, and keeps that relation usable
 * while tiles move between board, tray and cleared. Build places and deals the tiles, then
 * ComputeCovers fills the cover lists and live counts, and UpdateLockTiles copies the counts into
 * the locks. Remove and Append adjust the counts through the cover lists, while SwapTiles moves
 * tiles and so rebuilds everything. `published_` records whether the locks match the counts:
 * Append and SwapTiles clear it, and the next UpdateLockTiles or Remove brings the locks up to
 * date.
 */
#include "rules/BoardModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "rules/Deal.h"

namespace tessera {

// With max 2, total 3 and repeat 3 the list is 0,0,0,1,1,1,0,0,0. A max of 1 or less gives only
// zeros, and a total or repeat of 0 or less gives an empty list.
std::vector<int> BoardModel::GetListAuto(int max, int total, int repeat) {
    std::vector<int> ids;
    ids.reserve(static_cast<size_t>(std::max(0, total) * std::max(0, repeat)));
    int a = 0;
    for (int i = 0; i < total; ++i) {
        for (int j = 0; j < repeat; ++j) ids.push_back(a);
        a = a + 1 < max ? a + 1 : 0;
    }
    return ids;
}

ModelTile BoardModel::Place(const BoardData::BoardConfig& board, const BoardData::Pos& pos) {
    const engine::Vec3 b = board.GetPosition();
    const engine::Vec3 p = pos.GetPosition();
    ModelTile tile;
    tile.x = b.x + p.x;
    tile.y = b.y + p.y;
    // An offset of x 1 and y 2 adds 0.002 - 0.001 = 0.001 to the depth. The brackets fix the order
    // of the float operations, so regrouping them may change the last bits.
    tile.z = b.z + (p.z + (p.y * 0.001f - p.x * 0.001f));
    return tile;
}

bool BoardModel::Build(const BoardData& layout, int difficulty, engine::Random& random) {
    // Tested before any member changes, so a refused layout leaves the previous board as it was.
    if (!layout.Unplayable().empty()) return false;
    const int count = layout.TileCount();
    // The count is a multiple of 3 here, so the list has exactly one entry per tile and each
    // picture turns up in a multiple of three.
    Deal deal(GetListAuto(difficulty, count / 3, 3));
    tiles_.clear();
    tiles_.reserve(static_cast<size_t>(count));
    for (size_t k = 0; k < layout.l.size(); ++k) {
        const BoardData::BoardConfig& board = layout.l[k];
        for (const BoardData::Pos& pos : board.t) {
            ModelTile tile = Place(board, pos);
            tile.id = deal.Take(random);
            tile.boardIndex = static_cast<int>(k);
            tiles_.push_back(tile);
        }
    }
    boardList_.resize(tiles_.size());
    for (size_t i = 0; i < tiles_.size(); ++i) boardList_[i] = static_cast<int>(i);
    boardCount_ = static_cast<int>(layout.l.size());
    maxBoardIndex = boardCount_ - 1;
    // The counts must exist before UpdateLockTiles reads them.
    ComputeCovers();
    UpdateLockTiles();
    return true;
}

void BoardModel::UpdateLockTiles() {
    // Tiles that are not on the board list stay unlocked, whatever their count.
    locked_.assign(tiles_.size(), 0);
    for (int tile : boardList_)
        locked_[static_cast<size_t>(tile)] = coverCount_[static_cast<size_t>(tile)] > 0;
    published_ = true;
}

void BoardModel::ComputeCovers() {
    const size_t n = tiles_.size();
    coverCount_.assign(n, 0);
    coverStart_.assign(n + 1, 0);
    coverList_.clear();
    tileCell_.assign(n, -1);

    // Half-unit cells: two centres less than one unit apart are at most two cells apart on
    // each axis, and the half-unit reach tests about a third fewer pairs than one-unit cells.
    auto cellOf = [](float v) {
        // Floor sends -0.2 to cell -1; a cast alone would give 0 and make the cell at zero twice
        // as wide.
        return static_cast<int>(std::floor(v * static_cast<float>(kReach)));
    };
    // A maximum below the minimum means that no tile has been found yet.
    int minX = 0, maxX = -1, minY = 0, maxY = -1;
    for (size_t i = 0; i < n; ++i) {
        if (tiles_[i].place == TilePlace::Cleared) continue;
        const int cx = cellOf(tiles_[i].x);
        const int cy = cellOf(tiles_[i].y);
        if (maxX < minX) {
            minX = maxX = cx;
            minY = maxY = cy;
        }
        minX = std::min(minX, cx);
        maxX = std::max(maxX, cx);
        minY = std::min(minY, cy);
        maxY = std::max(maxY, cy);
    }
    // Nothing is left to compare; the zeroed `coverStart_` makes Covers return an empty range for
    // each tile.
    if (maxX < minX) return;

    // A spare ring of kReach cells, so the neighbourhood never leaves the grid. A layout scattered
    // over a huge area (broken data) would need a huge grid: it is all one cell's worth of work
    // then.
    const int64_t spanX = int64_t{maxX} - minX + 2 * kReach + 1;
    const int64_t spanY = int64_t{maxY} - minY + 2 * kReach + 1;
    // For 300 tiles the limit is 93184 cells. Beyond the limit the grid shrinks to 5 by 5 with
    // every tile in its middle cell, which gives the same covers but compares all pairs.
    const bool scattered = spanX * spanY > 256 * static_cast<int64_t>(n) + 16384;
    const int width = scattered ? 2 * kReach + 1 : static_cast<int>(spanX);
    const int height = scattered ? 2 * kReach + 1 : static_cast<int>(spanY);
    cellStart_.assign(static_cast<size_t>(width * height + 1), 0);
    for (size_t i = 0; i < n; ++i) {
        if (tiles_[i].place == TilePlace::Cleared) continue;
        const int cx = scattered ? kReach : cellOf(tiles_[i].x) - minX + kReach;
        const int cy = scattered ? kReach : cellOf(tiles_[i].y) - minY + kReach;
        tileCell_[i] = cy * width + cx;
        // Counted one slot further on, so that the running sum below turns counts into starts:
        // counts 2,0,3 are stored as 0,2,0,3 and become 0,2,2,5.
        ++cellStart_[static_cast<size_t>(tileCell_[i] + 1)];
    }
    for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    // The tiles in cell order, with what the test needs side by side.
    const size_t placed = static_cast<size_t>(cellStart_.back());
    cellTiles_.resize(placed);
    cellX_.resize(placed);
    cellY_.resize(placed);
    cellBoard_.resize(placed);
    cellOnBoard_.resize(placed);
    // A write cursor for each cell, so `cellStart_` itself stays intact for the pair search.
    fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < n; ++i) {
        if (tileCell_[i] < 0) continue;
        const size_t at = static_cast<size_t>(fill_[static_cast<size_t>(tileCell_[i])]++);
        cellTiles_[at] = static_cast<int>(i);
        cellX_[at] = tiles_[i].x;
        cellY_[at] = tiles_[i].y;
        cellBoard_[at] = tiles_[i].boardIndex;
        // Tray tiles stay in the relation, because an undo can bring them back, but add 0 to the
        // counts of the tiles below them.
        cellOnBoard_[at] = tiles_[i].place == TilePlace::Board;
    }

    // Each unordered pair is looked at once. Cells are numbered row by row, so the partners of
    // tile k form runs of the cell order: the rest of its own cell with the cells east of it,
    // and the 2 * kReach + 1 cells of each of the kReach rows above.
    const float* xs = cellX_.data();
    const float* ys = cellY_.data();
    const int* boards = cellBoard_.data();
    const int* ids = cellTiles_.data();
    const int* onBoard = cellOnBoard_.data();
    int* counts = coverCount_.data();
    // Shifted by one for the same reason as the cell counts.
    int* starts = coverStart_.data() + 1;
    size_t used = 0;
    auto meet = [&](size_t k, size_t begin, size_t end) {
        // Makes room for the case that every partner overlaps. This may move the edge arrays, so
        // they are indexed through the vectors and not through pointers taken earlier.
        if (edgeUpper_.size() < used + (end - begin)) {
            edgeUpper_.resize(2 * (used + (end - begin)));
            edgeLower_.resize(2 * (used + (end - begin)));
        }
        const float x = xs[k], y = ys[k];
        const int board = boards[k];
        for (size_t m = begin; m < end; ++m) {
            if (!Overlaps(x, y, xs[m], ys[m]) || boards[m] == board) continue;
            const size_t upper = board > boards[m] ? k : m;
            // Of the two positions k and m, this is the one that is not `upper`.
            const int lower = ids[k + m - upper];
            edgeUpper_[used] = ids[upper];
            edgeLower_[used] = lower;
            ++used;
            ++starts[ids[upper]];
            counts[lower] += onBoard[upper];
        }
    };
    const size_t w = static_cast<size_t>(width);
    const size_t reach = static_cast<size_t>(kReach);
    // One past the last cell inside the spare ring. In the 5 by 5 grid the loop runs from 12 to
    // below 13, so it visits just the middle cell.
    const size_t last = static_cast<size_t>((height - kReach) * width - kReach);
    for (size_t c = reach * w + reach; c < last; ++c) {
        const size_t begin = static_cast<size_t>(cellStart_[c]);
        const size_t end = static_cast<size_t>(cellStart_[c + 1]);
        if (begin == end) continue;
        const size_t eastEnd = static_cast<size_t>(cellStart_[c + reach + 1]);
        for (size_t k = begin; k < end; ++k) {
            // Starting at k + 1 leaves out the tile itself and those of its cell that have already
            // met it.
            meet(k, k + 1, eastEnd);
            // The rows on the other side are not searched, since a tile there meets this one on
            // its own turn.
            for (size_t row = 1; row <= reach; ++row) {
                const size_t from = c + row * w - reach;
                meet(k, static_cast<size_t>(cellStart_[from]),
                     static_cast<size_t>(cellStart_[from + 2 * reach + 1]));
            }
        }
    }

    // The cover lists, grouped by the upper tile; the pass above counted them and the covers.
    for (size_t i = 1; i <= n; ++i) coverStart_[i] += coverStart_[i - 1];
    coverList_.resize(used);
    fill_.assign(coverStart_.begin(), coverStart_.end() - 1);
    int* list = coverList_.data();
    int* fill = fill_.data();
    for (size_t e = 0; e < used; ++e) list[fill[edgeUpper_[e]]++] = edgeLower_[e];
}

// A tile that is not on the board list is ignored. The order of the remaining tiles is kept.
void BoardModel::Remove(int tile, TilePlace place) {
    const auto at = std::find(boardList_.begin(), boardList_.end(), tile);
    if (at == boardList_.end()) return;
    boardList_.erase(at);
    tiles_[static_cast<size_t>(tile)].place = place;
    locked_[static_cast<size_t>(tile)] = 0;
    for (int under : Covers(tile)) {
        const size_t u = static_cast<size_t>(under);
        --coverCount_[u];
        // While the locks are current, only tiles under the removed one can change: a count going
        // from 2 to 1 stays locked, from 1 to 0 becomes free. Tray tiles below only have their
        // count lowered.
        if (published_ && tiles_[u].place == TilePlace::Board) locked_[u] = coverCount_[u] > 0;
    }
    // An earlier undo or refresh has changed counts that the locks do not show yet, so all of them
    // are rebuilt.
    if (!published_) UpdateLockTiles();
}

// Only a tray tile can return. Its own lock stays 0 from Remove until the next publication, even
// if something covers it.
void BoardModel::Append(int tile) {
    ModelTile& t = tiles_[static_cast<size_t>(tile)];
    if (t.place != TilePlace::Tray) return;
    t.place = TilePlace::Board;
    boardList_.push_back(tile);
    for (int under : Covers(tile)) ++coverCount_[static_cast<size_t>(under)];
    published_ = false;
}

// The counts need no change, since Remove already took this tile's covers away.
void BoardModel::Clear(int tile) {
    ModelTile& t = tiles_[static_cast<size_t>(tile)];
    if (t.place == TilePlace::Tray) t.place = TilePlace::Cleared;
}

std::vector<std::pair<int, int>> BoardModel::SwapTiles(engine::Random& random) {
    std::vector<std::pair<int, int>> pairs;
    std::vector<int> work = boardList_;
    if (work.empty()) return pairs;
    // Drawing from a copy leaves the board list's order alone, and erasing each drawn tile keeps
    // it from being paired twice.
    auto take = [&] {
        const int r = random.Range(0, static_cast<int>(work.size()));
        const int tile = work[static_cast<size_t>(r)];
        work.erase(work.begin() + r);
        return tile;
    };
    // With 5 tiles the draws have upper bounds 5, 4, 3 and 2, and the last tile stays where it is.
    while (work.size() > 1) {
        const int a = take();
        const int b = take();
        ModelTile& ta = tiles_[static_cast<size_t>(a)];
        ModelTile& tb = tiles_[static_cast<size_t>(b)];
        // The picture and the tile index stay with the tile; only its place moves.
        std::swap(ta.boardIndex, tb.boardIndex);
        std::swap(ta.x, tb.x);
        std::swap(ta.y, tb.y);
        std::swap(ta.z, tb.z);
        pairs.emplace_back(a, b);
    }
    // The cover lists are kept by tile index, so they no longer fit once tiles have changed
    // places.
    ComputeCovers();
    published_ = false;
    return pairs;
}

}  // namespace tessera
