/*
 * Keeps a sprite in its world's list from Awake until destruction, clearing the world pointer on
 * the way out so that a second Unregister does nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/WorldRenderer.h"

namespace engine {

SpriteRenderer::~SpriteRenderer() {
    Unregister();
}

void SpriteRenderer::SetSprite(Sprite sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    // The cached texture belongs to the old sprite, so the next draw must look it up again.
    resolved_ = {};
    resolveTried_ = false;
}

void SpriteRenderer::Awake() {
    if (world_) world_->Register(*this);
}

void SpriteRenderer::OnDestroy() {
    Unregister();
}

void SpriteRenderer::Unregister() {
    if (world_) world_->Unregister(*this);
    world_ = nullptr;
}

}  // namespace engine
