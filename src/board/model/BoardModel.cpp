/*
 * Holds the tiles of a level and tracks which are covered. Build deals pictures onto a layout, and
 * UpdateLockTiles then works out the covers from positions and board indices. Remove and Append
 * only adjust the cover counts as tiles leave and come back, so whatever moves tiles, such as
 * SwapTiles, has to run UpdateLockTiles again. A tile's index in tiles_ stays its name for the
 * whole level; boardList_ holds the indices still on the board.
 */
#include "board/model/BoardModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tessera {

// Gives `total` groups of `repeat` equal ids, going round the ids below `max`: max 2, total 3,
// repeat 3 gives 0,0,0,1,1,1,0,0,0. A `max` of one or less gives only zeros.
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

// Layout numbers are hundredths of a world unit, so an offset of 100 is one unit.
ModelTile BoardModel::Place(const std::array<int, 3>& origin, const std::array<int, 3>& offset) {
    const float bx = static_cast<float>(origin[0]) * 0.01f;
    const float by = static_cast<float>(origin[1]) * 0.01f;
    const float bz = static_cast<float>(origin[2]) * 0.01f;
    const float px = static_cast<float>(offset[0]) * 0.01f;
    const float py = static_cast<float>(offset[1]) * 0.01f;
    const float pz = static_cast<float>(offset[2]) * 0.01f;
    ModelTile tile;
    tile.x = bx + px;
    tile.y = by + py;
    // The small slant by x and y gives tiles of one board different depths: at offset (100, 200,
    // 0) it adds 0.002 - 0.001 = 0.001.
    tile.z = bz + (pz + (py * 0.001f - px * 0.001f));
    return tile;
}

bool BoardModel::Overlaps(const ModelTile& a, const ModelTile& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    // For floats, sqrt(s) < 1 exactly when s < 1, so the squared test is the distance test.
    return dx * dx + dy * dy < 1.0f;
}

bool BoardModel::Build(const BoardLayout& layout, int difficulty, engine::Random& random) {
    const int count = layout.TileCount();
    // Refused before anything is changed, so the former level stays as it was. Pictures are dealt
    // in threes, and a remainder could never be cleared.
    if (count % 3 != 0) return false;
    std::vector<int> ids = GetListAuto(difficulty, count / 3, 3);
    tiles_.clear();
    tiles_.reserve(static_cast<size_t>(count));
    for (size_t k = 0; k < layout.boards.size(); ++k) {
        const BoardLayout::Board& board = layout.boards[k];
        for (const auto& offset : board.tiles) {
            ModelTile tile = Place(board.origin, offset);
            // Draws without putting back, so each picture keeps its multiple of three. There is
            // one draw per tile in layout order; changing that order changes the deal a given
            // random sequence makes.
            const int r = random.Range(0, static_cast<int>(ids.size()));
            tile.id = ids[static_cast<size_t>(r)];
            ids.erase(ids.begin() + r);
            tile.boardIndex = static_cast<int>(k);
            tiles_.push_back(tile);
        }
    }
    boardList_.resize(tiles_.size());
    for (size_t i = 0; i < tiles_.size(); ++i) boardList_[i] = static_cast<int>(i);
    boardCount_ = static_cast<int>(layout.boards.size());
    maxBoardIndex = boardCount_ - 1;
    UpdateLockTiles();
    return true;
}

// Sorts the tiles into a grid of one-unit cells so that each is compared only with its
// neighbourhood. covers_ lists the tiles beneath a tile, and coverCount_ says how many board tiles
// lie on it. Tray tiles are listed in covers_ but not counted, so Append can count them again;
// cleared tiles can't come back and are left out.
void BoardModel::UpdateLockTiles() {
    const size_t n = tiles_.size();
    covers_.resize(n);
    for (auto& list : covers_) list.clear();
    coverCount_.assign(n, 0);
    tileCell_.assign(n, -1);

    int minX = 0, maxX = -1, minY = 0, maxY = -1;
    for (size_t i = 0; i < n; ++i) {
        if (tiles_[i].place == TilePlace::Cleared) continue;
        const int cx = static_cast<int>(std::floor(tiles_[i].x));
        const int cy = static_cast<int>(std::floor(tiles_[i].y));
        // An empty range, maxX below minX, marks that no tile has been seen yet; the first one
        // sets both ends.
        if (maxX < minX) {
            minX = maxX = cx;
            minY = maxY = cy;
        }
        minX = std::min(minX, cx);
        maxX = std::max(maxX, cx);
        minY = std::min(minY, cy);
        maxY = std::max(maxY, cy);
    }
    if (maxX < minX) return;

    // One-unit cells with a spare ring, so the 3 x 3 neighbourhood never leaves the grid. Any
    // two centres less than one unit apart lie in neighbouring cells. A layout scattered over a
    // huge area (broken data) would need a huge grid: it is all one cell's worth of work then.
    const int64_t spanX = int64_t{maxX} - minX + 3;
    const int64_t spanY = int64_t{maxY} - minY + 3;
    // The spans are 64-bit so that this product can't overflow for far-flung tiles. For 100 tiles
    // the limit is 10,496 cells; beyond it all tiles share the middle cell of a 3 x 3 grid and
    // every pair is compared.
    const bool scattered = spanX * spanY > 64 * static_cast<int64_t>(n) + 4096;
    const int width = scattered ? 3 : static_cast<int>(spanX);
    const int height = scattered ? 3 : static_cast<int>(spanY);
    if (scattered) minX = minY = 0;
    cellStart_.assign(static_cast<size_t>(width * height + 1), 0);
    for (size_t i = 0; i < n; ++i) {
        if (tiles_[i].place == TilePlace::Cleared) continue;
        const int cx = scattered ? 1 : static_cast<int>(std::floor(tiles_[i].x)) - minX + 1;
        const int cy = scattered ? 1 : static_cast<int>(std::floor(tiles_[i].y)) - minY + 1;
        tileCell_[i] = cy * width + cx;
        // Counted one place to the right, so the running sum below turns counts into starts: cells
        // holding 2, 0 and 3 tiles give 0, 2, 2, 5, and cell c owns the entries from cellStart_[c]
        // up to cellStart_[c + 1].
        ++cellStart_[static_cast<size_t>(tileCell_[i] + 1)];
    }
    for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellTiles_.resize(static_cast<size_t>(cellStart_.back()));
    {
        // A copy serves as the write cursors, because the search below still needs the starts
        // unchanged.
        std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
        for (size_t i = 0; i < n; ++i)
            if (tileCell_[i] >= 0)
                cellTiles_[static_cast<size_t>(fill[static_cast<size_t>(tileCell_[i])]++)] =
                    static_cast<int>(i);
    }

    for (size_t i = 0; i < n; ++i) {
        const int cell = tileCell_[i];
        if (cell < 0) continue;
        const ModelTile& lower = tiles_[i];
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const size_t c = static_cast<size_t>(cell + dy * width + dx);
                for (int k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
                    const int j = cellTiles_[static_cast<size_t>(k)];
                    const ModelTile& upper = tiles_[static_cast<size_t>(j)];
                    // The strict comparison keeps a tile from covering itself or another tile of
                    // its own board.
                    if (upper.boardIndex > lower.boardIndex && Overlaps(lower, upper)) {
                        covers_[static_cast<size_t>(j)].push_back(static_cast<int>(i));
                        if (upper.place == TilePlace::Board) ++coverCount_[i];
                    }
                }
            }
        }
    }
}

void BoardModel::Remove(int tile, TilePlace place) {
    const auto at = std::find(boardList_.begin(), boardList_.end(), tile);
    // A tile that isn't on the board is left alone; taking it twice would lower the counts beneath
    // it twice.
    if (at == boardList_.end()) return;
    boardList_.erase(at);
    tiles_[static_cast<size_t>(tile)].place = place;
    for (int under : covers_[static_cast<size_t>(tile)]) --coverCount_[static_cast<size_t>(under)];
}

// Undoes Remove for a tray tile, counting it again over the tiles beneath. It joins the end of
// boardList_, not its former place.
void BoardModel::Append(int tile) {
    ModelTile& t = tiles_[static_cast<size_t>(tile)];
    if (t.place != TilePlace::Tray) return;
    t.place = TilePlace::Board;
    boardList_.push_back(tile);
    for (int under : covers_[static_cast<size_t>(tile)]) ++coverCount_[static_cast<size_t>(under)];
}

// Needs no change to the counts, since Remove already took the tile off those beneath it.
void BoardModel::Clear(int tile) {
    ModelTile& t = tiles_[static_cast<size_t>(tile)];
    if (t.place == TilePlace::Tray) t.place = TilePlace::Cleared;
}

// Pairs board tiles at random and exchanges their places, while each index keeps its picture.
// Every tile moves at most once: of five tiles, two pairs swap and one stays. Returns false when
// fewer than two are left.
bool BoardModel::SwapTiles(engine::Random& random) {
    std::vector<int> work = boardList_;
    if (work.empty()) return false;
    bool swapped = false;
    while (work.size() > 1) {
        const int ra = random.Range(0, static_cast<int>(work.size()));
        const int a = work[static_cast<size_t>(ra)];
        work.erase(work.begin() + ra);
        const int rb = random.Range(0, static_cast<int>(work.size()));
        const int b = work[static_cast<size_t>(rb)];
        work.erase(work.begin() + rb);
        ModelTile& ta = tiles_[static_cast<size_t>(a)];
        ModelTile& tb = tiles_[static_cast<size_t>(b)];
        // The board index travels with the position, because it decides which of two overlapping
        // tiles is on top.
        std::swap(ta.boardIndex, tb.boardIndex);
        std::swap(ta.x, tb.x);
        std::swap(ta.y, tb.y);
        std::swap(ta.z, tb.z);
        swapped = true;
    }
    UpdateLockTiles();
    return swapped;
}

}  // namespace tessera
