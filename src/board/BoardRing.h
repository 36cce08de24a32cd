#pragma once
// A ring drawn around one board tile: the keyboard's focus, or the mouse's hover. One sprite
// under the board node, moved to the tile it rings and drawn in front of the board; the sprite
// and its texture are made the first time the ring shows, so play that never shows it pays
// nothing. The sprite's node lives under the board node, so the scene owns it.
#include <optional>

#include "board/Tile.h"
#include "board/TileLook.h"
#include "engine/Engine.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/FocusRing.h"

namespace tessera {

class BoardRing {
  public:
    // Depth of the ring in the board node's space: in front of every board tile, behind the
    // tray.
    static constexpr float kDepth = -3;

    // Set before the ring first shows; borrowed, they outlive the scene's components. `look`
    // gives the tile's size.
    engine::Node* board = nullptr;
    engine::WorldRenderer* world = nullptr;
    TileLook look;

    explicit BoardRing(engine::FocusRingLook ring) : ringLook_(ring) {}

    // Rings the board tile `tile` (a child of the board node) where it lies now; null hides the
    // ring. Without a board or world renderer set, nothing shows.
    void Show(engine::Engine& engine, const Tile* tile);
    // The tile ringed now, or null.
    const Tile* Ringed() const { return ringed_; }

  private:
    // Makes the sprite; false when the settings are missing.
    bool Build(engine::Engine& engine);

    engine::FocusRingLook ringLook_;
    std::optional<engine::FocusRing> ring_;
    engine::Node* node_ = nullptr;
    engine::SpriteRenderer* sprite_ = nullptr;
    engine::Vec2 offset_;  // of the ring's centre from the tile's
    const Tile* ringed_ = nullptr;
};

// The ring that marks the keyboard focus on a tile, and the one that marks the mouse's hover.
engine::FocusRingLook TileFocusRingLook();
engine::FocusRingLook TileHoverRingLook();

}  // namespace tessera
