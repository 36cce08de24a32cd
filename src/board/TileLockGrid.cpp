#include "board/TileLockGrid.h"

#include <algorithm>
#include <cmath>

namespace tessera {

void TileLockGrid::Compute(std::span<const Entry> entries, std::vector<uint8_t>& covered) {
    covered.assign(entries.size(), 0);
    Search(entries, true, [&](size_t tile, int) {
        covered[tile] = 1;
        return false;
    });
}

void TileLockGrid::SoleCovers(std::span<const Entry> entries, std::vector<int>& soleCover) {
    soleCover.assign(entries.size(), -1);
    constexpr int kMany = -2;
    Search(entries, false, [&](size_t tile, int by) {
        soleCover[tile] = soleCover[tile] == -1 ? by : kMany;
        return soleCover[tile] != kMany;
    });
    for (int& by : soleCover) by = std::max(by, -1);
}

template <class Visit>
void TileLockGrid::Search(std::span<const Entry> entries, bool firstOnly, Visit visit) {
    const size_t n = entries.size();
    if (n == 0) return;

    // Doubling a float is exact, so two centres less than a unit apart always land at most two
    // cells apart on each axis: a 5 x 5 block of cells holds every possible cover.
    constexpr int reach = kCellsPerUnit;
    auto cellOf = [](float v) {
        const float c = std::floor(v * static_cast<float>(kCellsPerUnit));
        return std::isfinite(c) ? static_cast<int64_t>(std::clamp(c, -1e9f, 1e9f)) : int64_t{0};
    };
    int64_t minX = cellOf(entries[0].x), maxX = minX, minY = cellOf(entries[0].y), maxY = minY;
    for (const Entry& e : entries) {
        minX = std::min(minX, cellOf(e.x));
        maxX = std::max(maxX, cellOf(e.x));
        minY = std::min(minY, cellOf(e.y));
        maxY = std::max(maxY, cellOf(e.y));
    }
    // A board scattered over a huge area (broken data) would need a huge grid: then every tile
    // shares one cell and the search is the plain pairwise one.
    const int64_t spanX = maxX - minX + 1, spanY = maxY - minY + 1;
    const bool scattered = spanX * spanY > 64 * static_cast<int64_t>(n) + 4096;
    const int width = scattered ? 1 : static_cast<int>(spanX);
    const int height = scattered ? 1 : static_cast<int>(spanY);
    auto column = [&](const Entry& e) {
        return scattered ? 0 : static_cast<int>(cellOf(e.x) - minX);
    };
    auto row = [&](const Entry& e) { return scattered ? 0 : static_cast<int>(cellOf(e.y) - minY); };

    cellStart_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) + 1, 0);
    tileCell_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        tileCell_[i] = row(entries[i]) * width + column(entries[i]);
        ++cellStart_[static_cast<size_t>(tileCell_[i]) + 1];
    }
    for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    cellEntries_.resize(n);
    for (size_t i = 0; i < n; ++i)
        cellEntries_[static_cast<size_t>(fill_[static_cast<size_t>(tileCell_[i])]++)] = {
            entries[i], static_cast<int>(i)};
    // Highest board first within each cell, so a search stops at the first entry that cannot
    // cover: a free tile of the top board looks at almost nothing.
    for (size_t c = 0; c + 1 < cellStart_.size(); ++c) {
        CellEntry* begin = cellEntries_.data() + cellStart_[c];
        CellEntry* end = cellEntries_.data() + cellStart_[c + 1];
        for (CellEntry* e = begin + 1; e < end; ++e) {
            const CellEntry moving = *e;
            CellEntry* at = e;
            for (; at > begin && (at - 1)->entry.board < moving.entry.board; --at) *at = *(at - 1);
            *at = moving;
        }
    }

    const CellEntry* cells = cellEntries_.data();
    const int* starts = cellStart_.data();
    for (size_t i = 0; i < n; ++i) {
        const Entry& tile = entries[i];
        const int cx = tileCell_[i] % width, cy = tileCell_[i] / width;
        const int x0 = std::max(0, cx - reach), x1 = std::min(width - 1, cx + reach);
        const int y0 = std::max(0, cy - reach), y1 = std::min(height - 1, cy + reach);
        bool more = true;
        for (int y = y0; y <= y1 && more; ++y) {
            for (int x = x0; x <= x1 && more; ++x) {
                const int c = y * width + x;
                const CellEntry* end = cells + starts[c + 1];
                for (const CellEntry* o = cells + starts[c]; o != end; ++o) {
                    if (o->entry.board <= tile.board) break;
                    const float dx = tile.x - o->entry.x, dy = tile.y - o->entry.y;
                    if (dx * dx + dy * dy < 1.0f) {
                        more = visit(i, o->index) && !firstOnly;
                        if (!more) break;
                    }
                }
            }
        }
    }
}

}  // namespace tessera
