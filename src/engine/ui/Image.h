#pragma once
// A filled rect: a texture tinted by `color`, or a plain colour (rounded or a vertical gradient)
// when there is no texture. The texture is, in order of precedence, `texture`, the picture of
// `emoji`, or the file `textureFile`. Only textures follow the node's rotation; fills stay upright.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
  public:
    TextureId texture;
    std::string emoji;
    std::string textureFile;
    // Fits the texture inside the rect with its own aspect, centred, instead of stretching it.
    bool preserveAspect = false;
    // Fills the whole rect with the texture at its own aspect, centred, cropping what reaches
    // past the rect: a picture behind a screen of any shape. Wins over preserveAspect.
    bool cover = false;
    float cornerRadius = 0;  // design pixels; fills only
    // A top-to-bottom gradient replaces `color` for fills (its alpha still multiplies both ends).
    bool gradient = false;
    Color gradientTop{1, 1, 1, 1};
    Color gradientBottom{1, 1, 1, 1};

    void Draw(const UIDrawContext& context) override;
    // The texture this image would draw (resolving emoji and file names).
    TextureId ResolveTexture(TextureCache& textures) const;
    // The part of a texture of `textureSize` pixels that covers a rect of `box`'s aspect: the
    // whole of its width or height, centred along the other; texture pixels.
    static Rect CoverSource(Vec2 textureSize, Vec2 box);
};

}  // namespace engine
