#pragma once
// A ring drawn around one board tile: the keyboard's focus, or the mouse's hover. One sprite
// under the board node, moved to the tile it rings and drawn in front of the board; its
// texture is made once. The sprite's node lives under the board node, so the scene owns it.
#include <memory>

#include "board/Tile.h"
#include "board/TileLook.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/FocusRing.h"

namespace tessera {

class BoardRing {
  public:
    // Depth of the ring in the board node's space: in front of every board tile, behind the
    // tray.
    static constexpr float kDepth = -3;

    // Everything borrowed must outlive the ring; `look` gives the tile's size.
    BoardRing(engine::Scene& scene, engine::Node& board, engine::WorldRenderer& world,
              engine::Renderer& renderer, const TileLook& look, engine::FocusRingLook ring);

    // Rings the board tile `tile` (a child of the board node) where it lies now; null hides the
    // ring.
    void Show(const Tile* tile);
    // The tile ringed now, or null.
    const Tile* Ringed() const { return ringed_; }

  private:
    engine::FocusRing ring_;
    engine::Node* node_;
    engine::SpriteRenderer* sprite_;
    engine::Vec2 offset_;  // of the ring's centre from the tile's
    const Tile* ringed_ = nullptr;
};

// The ring that marks the keyboard focus on a tile, and the one that marks the mouse's hover.
engine::FocusRingLook TileFocusRingLook();
engine::FocusRingLook TileHoverRingLook();

}  // namespace tessera
