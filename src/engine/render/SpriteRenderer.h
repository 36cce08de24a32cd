#pragma once
// A picture or a flat shape drawn in the world at its node's world position (its centre) and
// world scale, through the main camera of the WorldRenderer it was made with. Textures also turn
// with the node's world z rotation; shapes stay upright.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace engine {

class WorldRenderer;

// What a sprite renderer draws. Emoji and file pictures are made through the world's texture
// cache the first time they are drawn.
struct Sprite {
    enum class Kind { None, Texture, Emoji, File, Shape };
    Kind kind = Kind::None;
    TextureId texture;       // Texture
    std::string name;        // Emoji: one grapheme, UTF-8; File: a name for the texture cache
    Color fill{1, 1, 1, 1};  // Shape: its colour before the renderer's tint
    float cornerRadius = 0;  // Shape: corner radius as a fraction of the shorter side, 0..0.5

    static Sprite FromTexture(TextureId id) { return {Kind::Texture, id, {}, {}, 0}; }
    static Sprite Emoji(std::string utf8) { return {Kind::Emoji, {}, std::move(utf8), {}, 0}; }
    static Sprite File(std::string file) { return {Kind::File, {}, std::move(file), {}, 0}; }
    static Sprite Shape(Color fill, float cornerRadius = 0) {
        return {Kind::Shape, {}, {}, fill, cornerRadius};
    }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

class SpriteRenderer final : public Component {
  public:
    // Registers with `world` until destroyed; either may go first.
    explicit SpriteRenderer(WorldRenderer& world) : world_(&world) {}
    ~SpriteRenderer() override;

    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(Sprite sprite);

    Vec2 size{1, 1};              // world units before the node's world scale
    Color color;                  // tint multiplied into the picture or the shape's fill, alpha too
    int sortingOrder = 0;         // among sprites of equal world z, higher draws later
    bool preserveAspect = false;  // textures: fit inside `size` keeping the picture's aspect
    bool raised = false;          // drawn by the world's DrawRaised, over the UI beneath it

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    friend class WorldRenderer;
    void Unregister();

    WorldRenderer* world_;
    Sprite sprite_;
    TextureId resolved_;         // the texture of an emoji or file sprite, once made
    bool resolveTried_ = false;  // a failed name is not tried again every frame
    size_t index_ = SIZE_MAX;    // place in the world's list while registered
    uint64_t sequence_ = 0;      // creation order among the world's sprites
};

}  // namespace engine
