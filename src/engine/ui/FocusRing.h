#pragma once
// The ring drawn around what the keyboard points at: a dark band outside a light one, so it
// reads on pale tiles and dark popups alike. It is one small texture made once per renderer and
// drawn in eight pieces (corners and edges), so a ring of any size keeps round corners and an
// even band; or drawn whole, as a sprite that scales with what it rings.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// Sizes in texture pixels.
struct FocusRingLook {
    Color outer{0.169f, 0.106f, 0.353f, 1};  // the outside band
    Color inner{1, 1, 1, 1};                 // the inside band
    float outerBand = 6;
    float innerBand = 4;
    int size = 52;            // the texture's side
    float cornerRadius = 22;  // of the outside edge
    float slice = 25;         // the corners' side when drawn in pieces, below size / 2
};

class FocusRing {
  public:
    // The renderer must outlive the ring.
    explicit FocusRing(Renderer& renderer, FocusRingLook look = {})
        : renderer_(renderer), look_(look) {}

    // The ring's texture, made at the first call (none if the renderer cannot make one).
    TextureId Texture();
    // Draws the ring so that its inside edge lies `gap` pixels outside `around`; `band` is the
    // width of both bands together, screen pixels.
    void Draw(Rect around, float band, float gap);

    // RGBA8 pixels of the ring (row-major, look.size square), made on the CPU.
    static std::vector<uint32_t> Pixels(const FocusRingLook& look);

  private:
    Renderer& renderer_;
    FocusRingLook look_;
    TextureId texture_;
    bool tried_ = false;
};

}  // namespace engine
