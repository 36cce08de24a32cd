/*
 * Switches a tile between its plain and its high-contrast look, and paints the striped texture the
 * latter lays over covered tiles. A change of the option reaches Refresh, which picks the lock
 * colour and sets the tile's lock state again; the tile's lock event then reaches ShowParts, which
 * picks the visible part. Lock changes during play end in the same step, so both paths agree.
 * Setup must come first.
 */
#include "board/TileContrast.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GameOptions.h"
#include "engine/Engine.h"

namespace tessera {

namespace {

// The hatch texture's side, pixels: sharp enough for a tile of 240 px.
constexpr int kHatchPixels = 128;

}  // namespace

std::vector<uint32_t> TileContrast::HatchPixels(int size, float period, float width,
                                                float cornerRadius) {
    const int n = std::max(size, 1);
    std::vector<uint32_t> pixels(static_cast<size_t>(n * n));
    const float side = static_cast<float>(n);
    const float half = side / 2, radius = std::clamp(cornerRadius, 0.0f, 0.5f) * side;
    // At least 2 px per period and 1 px per stripe, so a tiny size still gives a valid pattern; at
    // 128 px the default look gives about 19 and 6.8.
    const float step = std::max(period * side, 2.0f), band = std::clamp(width * side, 1.0f, step);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Distance across the stripes (45 degrees), folded into one period.
            const float across = std::fmod((px + py) / std::sqrt(2.0f), step);
            const float edge = std::min(across, step - across);  // to the stripe's middle line
            // The half pixel softens the edge: with a 6.8 px band, cover is full up to 2.9 px from
            // the middle line and gone at 3.9.
            const float stripe = std::clamp(band / 2 - edge + 0.5f, 0.0f, 1.0f);
            // Signed distance to the rounded square, negative inside; on the edge itself it is 0,
            // which gives half cover.
            const float qx = std::fabs(px - half) - (half - radius);
            const float qy = std::fabs(py - half) - (half - radius);
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                                  std::min(std::max(qx, qy), 0.0f) - radius;
            const float inside = std::clamp(0.5f - outside, 0.0f, 1.0f);
            const auto alpha = static_cast<uint32_t>(std::lround(stripe * inside * 255));
            pixels[static_cast<size_t>(y * n + x)] = 0x00FFFFFFu | alpha << 24;
        }
    return pixels;
}

bool TileContrast::On() {
    return GameOptions::IsOn(kOptionKey);
}

void TileContrast::Setup(Tile& tile, const TileLook& look, engine::SpriteRenderer& outline,
                         engine::SpriteRenderer& hatch) {
    tile_ = &tile;
    outline_ = &outline;
    hatch_ = &hatch;
    plainLock_ = look.lockColor;
    contrastLock_ = look.highContrast.lockColor;
    look_ = look.highContrast;
    outline.SetSprite(engine::Sprite::Shape(look_.outline.color, look_.outline.cornerRadius));
    // Subscribed before the Refresh below, whose lock event gives both parts their first state.
    lockSubscription_ = tile.OnLockChanged.Subscribe([this](bool locked) { ShowParts(locked); });
    // Pooled tiles follow too, so a tile taken later shows the switch as it is.
    switchSubscription_ = GameOptions::OnChanged.Subscribe([this](std::string_view key, bool) {
        if (key == kOptionKey) Refresh();
    });
    Refresh();
}

void TileContrast::Refresh() {
    if (!tile_) return;
    on_ = On();
    // Filled at the first switch-on only, so a tile never shown in high contrast asks for no
    // texture.
    if (on_ && hatch_->GetSprite().kind == engine::Sprite::Kind::None) {
        const std::string name = "tile-hatch-" + std::to_string(look_.stripePeriod) + "-" +
                                 std::to_string(look_.stripeWidth) + "-" +
                                 std::to_string(look_.hatch.cornerRadius);
        const engine::TextureId texture =
            GetEngine().ui.Textures().Painted(name, kHatchPixels, kHatchPixels, [&] {
                // From tile widths to fractions of the hatch's own side: 0.14 / 0.94 is about
                // 0.149.
                return HatchPixels(kHatchPixels, look_.stripePeriod / look_.hatch.size.x,
                                   look_.stripeWidth / look_.hatch.size.x,
                                   look_.hatch.cornerRadius);
            });
        hatch_->SetSprite(engine::Sprite::FromTexture(texture));
        hatch_->color = look_.hatch.color;
    }
    tile_->lockColor = on_ ? contrastLock_ : plainLock_;
    // The tile tints itself with the lock colour just set, and then tells ShowParts.
    tile_->SetisLock(tile_->isLock());
}

void TileContrast::ShowParts(bool locked) {
    outline_->enabled = on_ && !locked;
    hatch_->enabled = on_ && locked;
}

}  // namespace tessera
