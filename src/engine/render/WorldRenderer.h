#pragma once
// Draws every active sprite renderer made with it through the main camera: the camera's
// background first, then the sprites from the farthest (largest world z) to the nearest, equal z
// by sortingOrder and then by creation order. Sprites wholly outside the view are skipped.
// The game owns it, sets the camera and calls Draw inside each drawn frame, before the UI; raised
// sprites are left out of Draw and drawn by DrawRaised, at the point of the UI they must pass over.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

class WorldRenderer {
  public:
    // Both must outlive this object.
    WorldRenderer(Renderer& renderer, TextureCache& textures)
        : renderer_(renderer), textures_(textures) {}
    // Sprites still alive stop drawing; they may be destroyed later.
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // The main camera; nothing is drawn without one (or once its node is gone).
    void SetCamera(Camera* camera) { camera_ = camera; }
    Camera* GetCamera() const { return camera_.Get(); }

    void Draw();
    // The raised sprites the last Draw placed, in the same order and clip, over whatever has been
    // drawn since. Call it after Draw in the same frame.
    void DrawRaised();

    // Draws the sprites of `root`'s subtree (the root's own too) only inside `area`, a world
    // rectangle (x, y the lower left corner, y up); nullopt draws them whole again. One such
    // subtree at a time: a scrolled board kept to its band.
    void ClipSubtree(const Node* root, std::optional<Rect> area);

    // The texture a sprite renderer draws (made now for emoji and file sprites), or none for a
    // shape or a picture that cannot be made. For fitting a picture by its pixel size.
    TextureId TextureOf(SpriteRenderer& sprite);

    size_t SpriteCount() const { return sprites_.size(); }
    // How many sprites the last Draw sent to the renderer (after culling).
    size_t DrawnCount() const { return items_.size(); }

  private:
    friend class SpriteRenderer;
    void Register(SpriteRenderer& sprite);
    void Unregister(SpriteRenderer& sprite);

    struct Item {
        float z;
        int sortingOrder;
        uint64_t sequence;
        SpriteRenderer* sprite;
        TextureId texture;
        Rect dest;  // output pixels
        float rotation;
        bool clipped;  // drawn inside clipPixels_
        bool raised;
    };
    bool InClippedSubtree(const SpriteRenderer& sprite) const;
    // Where a sprite lands this frame, or false when it draws nothing or lies outside `view`.
    bool Place(SpriteRenderer& sprite, const Camera& camera, Rect view, Item& item);
    // Draws the placed items that are raised, or those that are not.
    void DrawItems(bool raised);

    Renderer& renderer_;
    TextureCache& textures_;
    Ref<Camera> camera_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<Item> items_;  // kept between frames so a steady frame allocates nothing
    uint64_t nextSequence_ = 0;
    const Node* clipRoot_ = nullptr;
    Rect clipArea_;    // world
    Rect clipPixels_;  // output pixels, this frame
};

}  // namespace engine
