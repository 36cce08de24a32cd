#pragma once
// The press of a free tile: the tile the player picks (a tap, a click or Enter) dips a little
// and comes back as it leaves for the tray, so the pick is felt at once. The dip is keyed by the
// tile component, not its node, so the tray's moves (which stop the node's tweens) let it end at
// full size; the tile's next use stops it.
namespace tessera {

class Tile;

class TilePress {
  public:
    static constexpr float kScale = 0.86f;    // of the tile's size, at the deepest
    static constexpr double kSeconds = 0.07;  // down, and as long back up (game time)

    static void Play(Tile& tile);
    static void Stop(Tile& tile);
};

}  // namespace tessera
