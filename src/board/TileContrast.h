#pragma once
// "High contrast", for low vision: the look of one tile, made with it by the tile factory.
// While the switch is on, a covered tile takes the look's darker lock colour and shows the
// hatch over its face and picture, and a free tile (on the board or in the tray) shows the
// outline behind its edge; while it is off the tile looks exactly as the tile look says.
#include <string_view>
#include <vector>

#include "board/Tile.h"
#include "board/TileLook.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

namespace tessera {

class TileContrast : public engine::Component {
  public:
    // The switch among the game's options (off unless the player turns it on).
    static constexpr std::string_view kOptionKey = "highContrast";
    static bool On();

    // Made by the tile factory beside the tile; all are parts of the tile's own node tree.
    void Setup(Tile& tile, const TileLook& look, engine::SpriteRenderer& outline,
               engine::SpriteRenderer& hatch);

    // Shows the switch's current state: the lock colour and which part shows.
    void Refresh();

    bool OutlineShown() const { return outline_ && outline_->enabled; }
    bool HatchShown() const { return hatch_ && hatch_->enabled; }

    // RGBA8 pixels of the hatch (row-major, `size` square): diagonal stripes of `period` and
    // `width` (fractions of the side), white at full cover, clear between, inside a rounded
    // square of `cornerRadius` (fraction of the side).
    static std::vector<uint32_t> HatchPixels(int size, float period, float width,
                                             float cornerRadius);

  private:
    void ShowParts(bool locked);

    Tile* tile_ = nullptr;
    engine::SpriteRenderer* outline_ = nullptr;
    engine::SpriteRenderer* hatch_ = nullptr;
    engine::Color plainLock_, contrastLock_;
    TileContrastLook look_;
    bool on_ = false;
    engine::Subscription lockSubscription_;
    engine::Subscription switchSubscription_;
};

}  // namespace tessera
