#pragma once
// Shows why a tile is covered: when a player presses a covered tile (which a press does not
// pick), the board tiles lying over it glow warm for a moment and a soft knock sounds; while a
// mouse pointer rests on a covered tile they glow, silently, until it leaves. Its glows are its
// own sprites around the covering tiles, on the board node. Nothing shows or sounds while the
// "coverGlow" option is off.
#include <vector>

#include "board/Tile.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

namespace tessera {

class CoverGlow : public engine::Component {
  public:
    static constexpr const char* kOption = "coverGlow";
    static constexpr double kSeconds = 0.9;  // a press's glow, rise to fade

    // `world` draws the glows and must outlive the component.
    explicit CoverGlow(engine::WorldRenderer& world) : world_(&world) {}

    // The board tiles lying over `tile` now, in board order.
    static std::vector<Tile*> CoverersOf(const Tile& tile);
    // Lights the tiles over `tile` for kSeconds, replacing any glow that shows.
    void Glow(const Tile& tile);
    // Holds the glow over the tiles lying over `tile` while the pointer rests on it (called
    // every frame with the covered tile under the pointer); null lets that glow fade. A press's
    // glow takes over from it.
    void Hover(Tile* tile);
    // Whether `tile` shows a glow now.
    bool IsGlowing(const Tile& tile) const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    struct Light {
        engine::Node* node = nullptr;
        engine::SpriteRenderer* rim = nullptr;
        engine::SpriteRenderer* face = nullptr;
        TileHandle tile;
    };
    // Puts one light on each of `tiles`, hiding the rest.
    void Show(const std::vector<Tile*>& tiles);
    void Paint(float strength);
    // Brings the hover's glow to `strength` at a steady pace, in real time (the pause stops
    // game time but should not freeze a glow).
    void FadeTo(float strength);
    void HideAll();
    Light& LightAt(size_t i);

    engine::WorldRenderer* world_;
    std::vector<Light> lights_;
    size_t shown_ = 0;
    float phase_ = 0;       // 0..1 through a press's glow
    float strength_ = 0;    // of the hover's glow
    bool holding_ = false;  // the lights are the hover's
    TileHandle hovered_;
    engine::TweenHandle tween_;
    engine::Subscription lockedSubscription_;
    engine::Subscription optionSubscription_;
};

}  // namespace tessera
