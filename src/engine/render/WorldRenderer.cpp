/*
 * Draw turns the registered sprites into items with a pixel rectangle, sorts them and sends the
 * ordinary ones to the renderer; DrawRaised later walks the same list for the rest. Items point at
 * their sprites and colours are read only when drawing, so a placed sprite must live until it is
 * drawn. The order of the registered list carries no meaning, because ties are settled by the
 * sequence number given at registration.
 */
#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldRenderer::~WorldRenderer() {
    for (SpriteRenderer* sprite : sprites_) {
        // Makes the sprite's own later Unregister skip the call into this destroyed object.
        sprite->world_ = nullptr;
        sprite->index_ = SIZE_MAX;
    }
}

void WorldRenderer::Register(SpriteRenderer& sprite) {
    sprite.index_ = sprites_.size();
    sprite.sequence_ = nextSequence_++;
    sprites_.push_back(&sprite);
}

void WorldRenderer::Unregister(SpriteRenderer& sprite) {
    // An unregistered sprite holds SIZE_MAX, which fails this check.
    if (sprite.index_ >= sprites_.size()) return;
    SpriteRenderer* last = sprites_.back();
    // Fills the gap with the last sprite, so removal takes constant time: taking B from A, B, C
    // leaves A, C with C at index 1. The SIZE_MAX write must stay last, as the sprite removed may
    // itself be the last one.
    sprites_[sprite.index_] = last;
    last->index_ = sprite.index_;
    sprites_.pop_back();
    sprite.index_ = SIZE_MAX;
}

TextureId WorldRenderer::TextureOf(SpriteRenderer& sprite) {
    const Sprite& s = sprite.sprite_;
    switch (s.kind) {
        case Sprite::Kind::Texture:
            return s.texture;
        case Sprite::Kind::Emoji:
        case Sprite::Kind::File:
            if (!sprite.resolveTried_) {
                sprite.resolveTried_ = true;
                sprite.resolved_ = s.kind == Sprite::Kind::Emoji ? textures_.Emoji(s.name)
                                                                 : textures_.File(s.name);
            }
            return sprite.resolved_;
        case Sprite::Kind::None:
        case Sprite::Kind::Shape:
            break;
    }
    return {};
}

void WorldRenderer::ClipSubtree(const Node* root, std::optional<Rect> area) {
    // The area stays in world units and becomes pixels in each Draw, so it follows the camera.
    clipRoot_ = area ? root : nullptr;
    if (area) clipArea_ = *area;
}

bool WorldRenderer::InClippedSubtree(const SpriteRenderer& sprite) const {
    for (const Node* node = &sprite.GetNode(); node; node = node->Parent())
        if (node == clipRoot_) return true;
    return false;
}

bool WorldRenderer::Place(SpriteRenderer& sprite, const Camera& camera, Rect view, Item& item) {
    const Sprite& s = sprite.sprite_;
    if (s.kind == Sprite::Kind::None || !sprite.IsActiveAndEnabled()) return false;
    const Affine2 world = sprite.GetNode().LocalToWorld();
    // A NaN depth would break the ordering the sort relies on.
    if (!std::isfinite(world.tz) || !std::isfinite(world.tx) || !std::isfinite(world.ty))
        return false;
    const float ppu = camera.PixelsPerUnit();
    float w = std::abs(sprite.size.x * world.ScaleX()) * ppu;
    float h = std::abs(sprite.size.y * world.ScaleY()) * ppu;
    // Draw reuses one item for all sprites, so values left by the previous sprite must be reset.
    item.texture = {};
    item.rotation = 0;
    if (s.kind == Sprite::Kind::Shape) {
        if (s.fill.a * sprite.color.a <= 0) return false;
    } else {
        // Tested before the lookup, so an invisible emoji or file sprite does not get its texture
        // made.
        if (sprite.color.a <= 0) return false;
        item.texture = TextureOf(sprite);
        if (!item.texture) return false;
        if (sprite.preserveAspect) {
            const Vec2 pixels = renderer_.TextureSize(item.texture);
            if (pixels.x > 0 && pixels.y > 0) {
                // The tighter side decides: a 200 x 100 picture in a 60 x 60 box gets min(0.3,
                // 0.6) and becomes 60 x 30.
                const float fit = std::min(w / pixels.x, h / pixels.y);
                w = pixels.x * fit;
                h = pixels.y * fit;
            }
        }
        // World angles turn anticlockwise with y up; the renderer turns clockwise on screen.
        item.rotation = -world.RotationDegrees();
    }
    // The negated form rejects a NaN size as well as zero.
    if (!(w > 0 && h > 0)) return false;
    const Vec2 centre = camera.WorldToScreen(world.Origin());
    item.dest = {centre.x - w / 2, centre.y - h / 2, w, h};
    // A turned picture stays inside the circle through its corners.
    const float reach = item.rotation != 0 ? std::hypot(w, h) / 2 : 0;
    const float halfW = reach > 0 ? reach : w / 2, halfH = reach > 0 ? reach : h / 2;
    item.clipped = clipRoot_ && InClippedSubtree(sprite);
    if (item.clipped) view = clipPixels_;
    if (centre.x + halfW <= view.x || centre.x - halfW >= view.x + view.w ||
        centre.y + halfH <= view.y || centre.y - halfH >= view.y + view.h)
        return false;
    item.z = world.tz;
    item.sortingOrder = sprite.sortingOrder;
    item.sequence = sprite.sequence_;
    item.sprite = &sprite;
    item.raised = sprite.raised;
    return true;
}

void WorldRenderer::Draw() {
    Camera* camera = camera_.Get();
    // Emptied before the early returns, so DrawRaised and DrawnCount see nothing from an earlier
    // frame.
    items_.clear();
    if (!camera || !camera->IsActiveAndEnabled()) return;
    const Vec2 screen = camera->ScreenSize();
    const Rect view{0, 0, screen.x, screen.y};
    if (camera->backgroundColor.a > 0) renderer_.FillRect(view, camera->backgroundColor);
    if (camera->PixelsPerUnit() <= 0) return;

    if (clipRoot_) {
        // World y points up and screen y down, so the area's upper left world corner gives the
        // left and top pixels. An area wholly off screen ends with zero width or height.
        const Vec2 a = camera->WorldToScreen({clipArea_.x, clipArea_.y + clipArea_.h, 0});
        const Vec2 b = camera->WorldToScreen({clipArea_.x + clipArea_.w, clipArea_.y, 0});
        const float left = std::max(a.x, view.x), top = std::max(a.y, view.y);
        const float right = std::min(b.x, view.x + view.w), bottom = std::min(b.y, view.y + view.h);
        clipPixels_ = {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    Item item{};
    for (SpriteRenderer* sprite : sprites_)
        if (Place(*sprite, *camera, view, item)) items_.push_back(item);
    // Sequence numbers are unique, so no two items compare equal and the unstable sort still gives
    // the same order every frame.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.z != b.z) return a.z > b.z;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.sequence < b.sequence;
    });
    DrawItems(false);
}

void WorldRenderer::DrawRaised() {
    DrawItems(true);
}

void WorldRenderer::DrawItems(bool raised) {
    bool clipping = false;
    for (const Item& i : items_) {
        if (i.raised != raised) continue;
        // Clipped and unclipped items can alternate in depth order, so the clip is set only where
        // the flag changes.
        if (i.clipped != clipping) {
            clipping = i.clipped;
            renderer_.SetClip(clipping ? std::optional(clipPixels_) : std::nullopt);
        }
        const SpriteRenderer& sprite = *i.sprite;
        if (i.texture) {
            renderer_.DrawTexture(i.texture, i.dest, sprite.color, i.rotation);
            continue;
        }
        const Sprite& s = sprite.sprite_;
        const Color c = s.fill * sprite.color;
        // A corner radius of 0.25 on a 40 x 20 rectangle gives 5 pixels; below half a pixel a
        // plain rectangle is drawn.
        const float radius = std::clamp(s.cornerRadius, 0.0f, 0.5f) * std::min(i.dest.w, i.dest.h);
        if (radius >= 0.5f)
            renderer_.FillRoundedRect(i.dest, radius, c);
        else
            renderer_.FillRect(i.dest, c);
    }
    // The clip would otherwise stay on for whatever is drawn next.
    if (clipping) renderer_.SetClip(std::nullopt);
}

}  // namespace engine
