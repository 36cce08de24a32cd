#pragma once
// The tray of the rules: slots left to right with equal pictures side by side, the order of
// arrival for undo, and the clearing of the leftmost run of three landed equal pictures. The
// game clears one step at a time as its flights land (ClearStep with the tiles still moving);
// with instant moves `Settle` clears everything there is.
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tessera {

class TrayModel {
  public:
    struct Slot {
        int tile = -1;  // index of the tile in its board model
        int id = 0;     // its picture
        bool operator==(const Slot&) const = default;
    };

    // What one settling did: the pictures of the triples cleared, in order, and whether the
    // tray was then found full with nothing to clear (the loss).
    struct Settled {
        std::vector<int> cleared;
        std::vector<int> trayCountAfter;  // tiles left after each clear
        std::vector<int> clearedTiles;    // the tiles removed, three a triple
        bool full = false;
    };

    // One look along the row: a triple cleared, the tray found full with nothing to clear, or
    // nothing to do yet.
    struct Step {
        enum class Kind { None, Cleared, Full };
        Kind kind = Kind::None;
        int id = 0;                            // the cleared triple's picture
        std::array<int, 3> tiles{-1, -1, -1};  // the cleared tiles, slot order
        int countAfter = 0;                    // tiles left in the tray after the clear
    };
    // Whether a tile is still flying to its slot.
    using Moving = std::function<bool(int tile)>;

    explicit TrayModel(int capacity = 7) : capacity_(capacity) {}

    int Capacity() const { return capacity_; }
    int Count() const { return static_cast<int>(tiles_.size()); }
    bool Contains(int tile) const;
    const std::vector<Slot>& Tiles() const { return tiles_; }
    const std::vector<int>& StackTiles() const { return stack_; }

    // Index just behind the first run of picture `id`, or -1 when the picture is not there.
    int GetTileIDIndex(int id) const;

    // Puts a tile into its slot; false (nothing changes) when the tray is full or holds it.
    bool AddTile(int tile, int id);

    // Scans from the left for the first run of three equal pictures and clears it, unless the
    // second or third tile of the run is still `moving` (then its landing is awaited: None). A
    // scan that reaches the end of a tray of `Capacity` tiles reports it Full. Fewer than three
    // tiles are never scanned.
    Step ClearStep(const Moving& moving = {});

    // Clear steps with every tile landed until nothing clears, as after instant moves.
    Settled Settle();

    // Takes back the most recent arrival still in the tray.
    std::optional<Slot> Undo();

    void Reset();

  private:
    int capacity_;
    std::vector<Slot> tiles_;
    std::vector<int> stack_;
};

}  // namespace tessera
