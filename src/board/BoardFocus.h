#pragma once
// Keyboard play on the board. While the level is in front, the arrows move a ring among the
// free tiles, each press to the nearest free tile in its direction (board space, so the camera
// plays no part), and Enter or Space picks the ringed tile as a tap would. The first arrow or
// Enter shows the ring on the free tile nearest the middle of the free tiles; when the ringed
// tile leaves (picked, covered again, shuffled away) the ring goes to the free tile nearest
// where it was. The ring shows only while the keyboard focus is in use and no HUD button has it
// (Tab reaches those).
#include <optional>
#include <vector>

#include "board/BoardRing.h"
#include "board/Tile.h"
#include "engine/core/Scene.h"

namespace tessera {

class BoardFocus : public engine::Component {
  public:
    BoardRing ring{TileFocusRingLook()};  // its board and look are set before the first frame

    // The tile in the ring now (shown or not), or null.
    Tile* Focused() const { return focused_.Get(); }
    // Whether the ring is on screen.
    bool RingShown() const { return ring.Ringed() != nullptr; }

  protected:
    void Update() override;

  private:
    // The free tiles on the board now, in board order, into free_ (kept, so a frame with the
    // ring allocates nothing).
    void FindFreeTiles();
    void Focus(Tile* tile);

    TileHandle focused_;
    std::optional<engine::Vec2> lastPlace_;  // where the ringed tile was, board space
    std::vector<Tile*> free_;
    std::vector<engine::Vec2> places_;  // of free_, for an arrow's search
};

}  // namespace tessera
