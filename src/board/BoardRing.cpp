#include "board/BoardRing.h"

#include <algorithm>

namespace tessera {

namespace {

// Room between the tile's outline and the ring's outside edge, in tile widths.
constexpr float kMargin = 0.1f;

// The part of the tile a player sees as the tile: the face and its edge, without the shadows
// (the tinted parts).
engine::Rect TileBounds(const TileLook& look) {
    float left = 0, right = 0, bottom = 0, top = 0;
    bool any = false;
    for (const TilePartLook& part : look.parts) {
        if (!part.tinted) continue;
        const float l = part.offset.x - part.size.x / 2, r = part.offset.x + part.size.x / 2;
        const float b = part.offset.y - part.size.y / 2, t = part.offset.y + part.size.y / 2;
        left = any ? std::min(left, l) : l;
        right = any ? std::max(right, r) : r;
        bottom = any ? std::min(bottom, b) : b;
        top = any ? std::max(top, t) : t;
        any = true;
    }
    if (!any) return {-0.5f, -0.5f, 1, 1};
    return {left, bottom, right - left, top - bottom};
}

}  // namespace

engine::FocusRingLook TileFocusRingLook() {
    engine::FocusRingLook look;
    look.size = 128;
    look.cornerRadius = 28;
    look.outerBand = 7;
    look.innerBand = 4;
    return look;
}

engine::FocusRingLook TileHoverRingLook() {
    engine::FocusRingLook look = TileFocusRingLook();
    look.outer = {1.0f, 0.70f, 0.28f, 0.95f};
    look.inner = {1, 1, 1, 0.55f};
    look.outerBand = 5;
    look.innerBand = 3;
    return look;
}

bool BoardRing::Build(engine::Engine& engine) {
    if (node_) return true;
    if (!board || !world) return false;
    ring_.emplace(engine.renderer, ringLook_);
    node_ = &engine.scene.CreateNode("Ring", board);
    const engine::Rect bounds = TileBounds(look);
    offset_ = bounds.Center();
    sprite_ = &node_->AddComponent<engine::SpriteRenderer>(*world);
    sprite_->size = {bounds.w + 2 * kMargin, bounds.h + 2 * kMargin};
    sprite_->color = {1, 1, 1, 1};
    sprite_->SetSprite(engine::Sprite::FromTexture(ring_->Texture()));
    return true;
}

void BoardRing::Show(engine::Engine& engine, const Tile* tile) {
    ringed_ = tile;
    if (!tile) {
        if (node_ && node_->ActiveSelf()) node_->SetActive(false);
        return;
    }
    if (!Build(engine)) {
        ringed_ = nullptr;
        return;
    }
    // Board tiles hang under the board node too: their local place is the ring's.
    const engine::Vec3 at = tile->Tf->localPosition;
    const engine::Vec3 place{at.x + offset_.x, at.y + offset_.y, kDepth};
    if (node_->localPosition != place) node_->localPosition = place;
    if (!node_->ActiveSelf()) node_->SetActive(true);
}

}  // namespace tessera
