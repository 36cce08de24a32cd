#pragma once
// Keyboard play on the board. While the level is in front, the arrows move a ring among the
// free tiles, each press to the nearest free tile in its direction (board space, so the camera
// plays no part), and Enter or Space picks the ringed tile as a tap would. The first arrow or
// Enter shows the ring on the free tile nearest the middle of the free tiles; when the ringed
// tile leaves (picked, covered again, shuffled away) the ring goes to the free tile nearest
// where it was. The ring shows only while the keyboard focus is in use and no HUD button has it
// (Tab reaches those).
#include <memory>
#include <optional>
#include <vector>

#include "board/BoardRing.h"
#include "board/Tile.h"
#include "board/TileLook.h"
#include "engine/core/Scene.h"
#include "engine/render/WorldRenderer.h"

namespace tessera {

class BoardFocus : public engine::Component {
  public:
    // Set before the first frame; borrowed, they outlive the scene's components.
    engine::Node* board = nullptr;
    engine::WorldRenderer* world = nullptr;
    TileLook look;

    // The tile in the ring now (shown or not), or null.
    Tile* Focused() const { return focused_.Get(); }
    // Whether the ring is on screen.
    bool RingShown() const { return ring_ && ring_->Ringed(); }

  protected:
    void Update() override;

  private:
    // The free tiles on the board now, in board order.
    static std::vector<Tile*> FreeTiles();
    void Focus(Tile* tile);

    TileHandle focused_;
    std::optional<engine::Vec2> lastPlace_;  // where the ringed tile was, board space
    std::unique_ptr<BoardRing> ring_;
};

}  // namespace tessera
