#pragma once
// The board of the rules: every tile of a level with its picture and place, the board list in
// the level's order, and which board tiles are covered. A tile is covered while a board tile of
// a strictly higher board lies with its centre less than one unit away. The cover relation comes
// from a grid of half-unit cells; picks and undos update the covered counts incrementally, a
// refresh recomputes them. What a pick may take is the covering as last published by
// UpdateLockTiles: at once after a pick, and after an undo or a refresh only when the caller
// says the board has settled (the game waits for its flights).
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "rules/BoardData.h"
#include "rules/ModelTile.h"

namespace tessera {

class BoardModel {
  public:
    // The deal list: `total` runs of `repeat` equal ids, cycling 0 .. max - 1.
    static std::vector<int> GetListAuto(int max, int total, int repeat);

    // The board-local position of a tile, computed in float exactly as the game places it:
    // the board's origin plus the tile's offset, plus the small depth term of the offset.
    static ModelTile Place(const BoardData::BoardConfig& board, const BoardData::Pos& pos);

    // The covering test of two board-local centres, world units: distance strictly below one
    // unit. For floats sqrt(s) < 1 exactly when s < 1, so the squared test is the distance test.
    static bool Overlaps(float ax, float ay, float bx, float by) {
        const float dx = ax - bx;
        const float dy = ay - by;
        return dx * dx + dy * dy < 1.0f;
    }

    // Creates one tile per layout position (boards in order, tiles in order) and deals the
    // pictures: per tile one `random.Range(0, remaining)` picks and removes an entry of the deal
    // list. Returns false (and builds nothing) when the layout cannot be played
    // (BoardData::Unplayable).
    bool Build(const BoardData& layout, int difficulty, engine::Random& random);

    const std::vector<ModelTile>& Tiles() const { return tiles_; }
    const ModelTile& Tile(int tile) const { return tiles_[static_cast<size_t>(tile)]; }
    // The tiles on the board, in the game's list order (creation order, undos appended).
    const std::vector<int>& BoardList() const { return boardList_; }
    int BoardCount() const { return boardCount_; }
    int maxBoardIndex = 0;  // the hint's current board; only the hint lowers it

    // Whether `tile` was covered when the covering was last published; a pick refuses it.
    bool IsLock(int tile) const { return locked_[static_cast<size_t>(tile)] != 0; }
    // Board tiles covering `tile` right now.
    int CoverCount(int tile) const { return coverCount_[static_cast<size_t>(tile)]; }
    // Tiles of lower boards that `tile` lies over (whether or not either is on the board).
    std::span<const int> Covers(int tile) const {
        const size_t begin = static_cast<size_t>(coverStart_[static_cast<size_t>(tile)]);
        const size_t end = static_cast<size_t>(coverStart_[static_cast<size_t>(tile) + 1]);
        return {coverList_.data() + begin, end - begin};
    }

    // Publishes the covering of the board tiles as it stands (IsLock).
    void UpdateLockTiles();

    // Takes a board tile off the board list into `place`; tiles under it lose one cover, and the
    // covering is published again.
    void Remove(int tile, TilePlace place);
    // Puts a tray tile back on the board at the end of the list (undo); the tiles it covers
    // count as covered once the covering is published.
    void Append(int tile);
    // Marks a tray tile as cleared.
    void Clear(int tile);

    // Refresh: exchanges board index and place of board tiles in random pairs (two
    // `random.Range(0, remaining)` draws a pair, over a copy of the board list) and recomputes
    // the cover relation; the covering is published when the caller says so. Returns the pairs
    // exchanged, in order.
    std::vector<std::pair<int, int>> SwapTiles(engine::Random& random);

  private:
    // The cover relation of all tiles not cleared, and the covered counts from the board tiles.
    void ComputeCovers();

    static constexpr int kReach = 2;  // grid cells per unit, so also the reach in cells

    std::vector<ModelTile> tiles_;
    std::vector<int> boardList_;
    std::vector<int> coverStart_, coverList_;  // tile i covers coverList_[coverStart_[i] ..]
    std::vector<int> coverCount_;
    std::vector<uint8_t> locked_;  // the covering last published
    bool published_ = false;       // locked_ matches the counts, so a pick updates it in place
    int boardCount_ = 0;
    // Grid scratch kept between recomputations.
    std::vector<int> cellStart_, cellTiles_, tileCell_, fill_, cellBoard_, cellOnBoard_;
    std::vector<float> cellX_, cellY_;
    std::vector<int> edgeUpper_, edgeLower_;  // only ever grow
};

}  // namespace tessera
