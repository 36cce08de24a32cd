#pragma once
// The tray of the rules model: slots left to right with equal pictures side by side, the order
// of arrival for undo, and the clearing of the leftmost run of three. Moves are instant, so
// `Settle` runs the clearing as it runs once every flight has landed.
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

    // Clears runs of three equal pictures from the left, scanning again after every clear, and
    // reports a full tray with nothing to clear.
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
