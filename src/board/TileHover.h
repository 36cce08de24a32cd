#pragma once
// The mouse's hover on the board (the window build): while the level is in front and the
// pointer rests on a board tile, not over a button or panel, a warm ring marks a free tile a
// click would pick, and a covered tile has the cover glow light the tiles over it. A finger
// never hovers, so phone play looks as before.
#include <optional>

#include "board/BoardRing.h"
#include "board/CoverGlow.h"
#include "board/Tile.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace tessera {

class TileHover : public engine::Component {
  public:
    // Set before the first frame; borrowed, they outlive the scene's components.
    engine::Physics2D* physics = nullptr;
    engine::Camera* camera = nullptr;
    uint32_t tileLayer = 1u << 8;
    CoverGlow* glow = nullptr;            // lights what covers a hovered tile; none: nothing lights
    BoardRing ring{TileHoverRingLook()};  // its board and look too

    // The tile the ring marks now, or null.
    const Tile* Hovered() const { return ring.Ringed(); }

  protected:
    void Update() override;

  private:
    // The board tile a click at `screen` would reach, or null.
    Tile* TileAt(engine::Vec2 screen);

    // Whether the UI covers the pointer, looked up again when it moves and now and then.
    std::optional<engine::Vec2> uiCheckedAt_;
    bool overUI_ = false;
    int uiCheckAge_ = 0;
};

}  // namespace tessera
