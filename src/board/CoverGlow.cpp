/*
 * Lights the tiles that cover a given tile, in one of two ways: `Glow` plays a timed pulse after a
 * press on a locked tile, and `Hover` holds the light while a tile is pointed at. Both share the
 * pooled lights and the single `tween_`, so starting one ends the other. `Show` assigns lights to
 * tiles, `Paint` sets their strength, and `HideAll` clears both the lights and the hover state.
 */
#include "board/CoverGlow.h"

#include <cmath>

#include "board/LevelManager.h"
#include "data/GameOptions.h"
#include "engine/Engine.h"
#include "services/SoundManager.h"

namespace tessera {

namespace {
// A warm gold rim just around the tile and a light wash over its face.
constexpr engine::Color kRim{1.0f, 0.78f, 0.25f, 1};
constexpr engine::Color kFace{1.0f, 0.93f, 0.55f, 0.45f};
constexpr engine::Vec2 kRimSize{1.14f, 1.14f};
constexpr engine::Vec2 kFaceSize{0.94f, 0.94f};
constexpr engine::Vec2 kFaceOffset{0, 0.02f};
constexpr float kCorner = 0.18f;
// Drawn with the covering tile: the rim under all of its parts, the wash over them.
constexpr int kRimOrder = -1;
constexpr int kFaceOrder = 100;
constexpr double kRise = 0.12, kFall = 0.35;  // seconds of the glow's ends

// Maps the pulse's progress, 0 to 1, to a strength: 0.06 s in gives 0.5, then it holds at 1, and
// 0.175 s before the end it is back at 0.5. The `max` keeps rounding at the end from giving a
// negative alpha.
float Envelope(float phase) {
    const double t = phase * CoverGlow::kSeconds;
    if (t < kRise) return static_cast<float>(t / kRise);
    const double fallFrom = CoverGlow::kSeconds - kFall;
    if (t <= fallFrom) return 1;
    return static_cast<float>(std::max(0.0, (CoverGlow::kSeconds - t) / kFall));
}
}  // namespace

// Looks through every higher board, not just the next one up; the result is empty without a level
// manager.
std::vector<Tile*> CoverGlow::CoverersOf(const Tile& tile) {
    std::vector<Tile*> over;
    if (const LevelManager* levels = LevelManager::Instance())
        for (Tile* other : levels->Tiles())
            if (other != &tile && other->boardIndex > tile.boardIndex &&
                LevelManager::TsTileUpper(tile, *other))
                over.push_back(other);
    return over;
}

void CoverGlow::Awake() {
    lockedSubscription_ = LevelManager::OnTileLocked.Subscribe([this](const Tile& tile) {
        if (!GameOptions::IsOn(kOption)) return;
        SoundManager::Play("locked");
        Glow(tile);
    });
    optionSubscription_ = GameOptions::OnChanged.Subscribe([this](std::string_view key, bool on) {
        if (key != kOption || on) return;
        // The tween goes first, so that it does not paint again after the lights are cleared.
        GetEngine().tweens.Kill(tween_);
        HideAll();
    });
}

void CoverGlow::Glow(const Tile& tile) {
    Show(CoverersOf(tile));
    engine::TweenManager& tweens = GetEngine().tweens;
    tweens.Kill(tween_);
    // The tween reads its starting value from `phase_`, and pooled lights still carry their last
    // colour, so both are reset before it starts.
    phase_ = 0;
    Paint(0);
    tween_ = tweens
                 .To([this] { return phase_; },
                     [this](float p) {
                         phase_ = p;
                         Paint(Envelope(p));
                     },
                     1.0f, kSeconds, *this)
                 .SetEase(engine::Ease::Linear)
                 .OnComplete([this] { HideAll(); });
}

void CoverGlow::Hover(Tile* tile) {
    // With the option off, a hovered tile counts as none, so a light already held fades out.
    if (tile && !GameOptions::IsOn(kOption)) tile = nullptr;
    if (!tile) {
        // Repeated calls with no tile stop here, which leaves a running fade or a `Glow` pulse
        // undisturbed.
        if (!holding_) return;
        holding_ = false;
        hovered_ = {};
        FadeTo(0);
        return;
    }
    if (holding_ && hovered_.Get() == tile) return;
    // Read before `Show`, whose `HideAll` zeroes the strength and the hover state. Moving straight
    // from one tile to another thus keeps the brightness instead of starting from dark.
    const float from = holding_ ? strength_ : 0;
    Show(CoverersOf(*tile));
    holding_ = true;
    hovered_ = TileHandle(tile);
    strength_ = from;
    Paint(from);
    FadeTo(1);
}

void CoverGlow::FadeTo(float strength) {
    engine::TweenManager& tweens = GetEngine().tweens;
    tweens.Kill(tween_);
    // Time is in proportion to the distance left: 0.5 up to 1 takes 0.06 s, 1 down to 0 takes 0.35
    // s.
    const double seconds = std::abs(strength - strength_) * (strength > strength_ ? kRise : kFall);
    auto tween = tweens
                     .To([this] { return strength_; },
                         [this](float s) {
                             strength_ = s;
                             Paint(s);
                         },
                         strength, seconds, *this)
                     .SetEase(engine::Ease::Linear)
                     .SetUpdate(true);
    // Until the fade ends the lights stay assigned, so `Paint` still reaches them.
    if (strength == 0) tween.OnComplete([this] { HideAll(); });
    tween_ = tween;
}

bool CoverGlow::IsGlowing(const Tile& tile) const {
    for (size_t i = 0; i < shown_; ++i)
        if (lights_[i].node->ActiveSelf() && lights_[i].tile.Get() == &tile) return true;
    return false;
}

// Grows the pool like a list of spares; the reference is good until the next growth. `Show` moves
// a new light from this node to the board.
CoverGlow::Light& CoverGlow::LightAt(size_t i) {
    while (lights_.size() <= i) {
        Light light;
        light.node = &GetScene().CreateNode("CoverGlow", &GetNode());
        auto sprite = [&](engine::Vec2 size, engine::Vec2 offset, int order) {
            engine::Node& node = GetScene().CreateNode("Light", light.node);
            node.localPosition = {offset.x, offset.y, 0};
            auto& renderer = node.AddComponent<engine::SpriteRenderer>(*world_);
            renderer.SetSprite(engine::Sprite::Shape({1, 1, 1, 1}, kCorner));
            renderer.size = size;
            renderer.sortingOrder = order;
            return &renderer;
        };
        light.rim = sprite(kRimSize, {}, kRimOrder);
        light.face = sprite(kFaceSize, kFaceOffset, kFaceOrder);
        light.node->SetActive(false);
        lights_.push_back(light);
    }
    return lights_[i];
}

void CoverGlow::Show(const std::vector<Tile*>& tiles) {
    // Also resets the hover state, so callers set theirs after this call.
    HideAll();
    const LevelManager* levels = LevelManager::Instance();
    engine::Node* board = levels ? levels->boardParent : nullptr;
    for (Tile* tile : tiles) {
        Light& light = LightAt(shown_++);
        light.tile = TileHandle(tile);
        // On the board node, where the tile's own place is given; at its depth, so the rim sits
        // under it and over the boards below.
        if (board && light.node->Parent() != board) light.node->SetParent(board, false);
        light.node->localPosition = tile->Tf->localPosition;
        light.node->SetActive(true);
    }
}

void CoverGlow::Paint(float strength) {
    for (size_t i = 0; i < shown_; ++i) {
        lights_[i].rim->color = {kRim.r, kRim.g, kRim.b, kRim.a * strength};
        lights_[i].face->color = {kFace.r, kFace.g, kFace.b, kFace.a * strength};
    }
}

// Covers the whole pool, not just the first `shown_`, and leaves `tween_` alone: stopping it is up
// to the caller.
void CoverGlow::HideAll() {
    for (Light& light : lights_) {
        light.node->SetActive(false);
        light.tile = {};
    }
    shown_ = 0;
    holding_ = false;
    hovered_ = {};
    strength_ = 0;
}

void CoverGlow::Update() {
    // A covering tile picked or shuffled away mid-glow takes its light with it.
    for (size_t i = 0; i < shown_; ++i) {
        Light& light = lights_[i];
        const Tile* tile = light.tile.Get();
        // `Show` copied the tile's position, so exact comparison works: any later difference in x
        // or y means the tile has moved. Depth is ignored, and the light stays off until the next
        // `Show`.
        if (!tile || tile->onTray || light.node->localPosition.xy() != tile->Tf->localPosition.xy())
            light.node->SetActive(false);
    }
}

}  // namespace tessera
