/*
 * Draws one rect per call, either as a texture or as a fill. The texture is resolved first, and a
 * null result drops through to the fill branches. Fitting and cropping are worked out in the
 * node's local space before the context maps the rect to the screen.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

Rect FitInside(Rect box, Vec2 textureSize) {
    // A size of zero would divide by zero below, so the box comes back unchanged.
    if (textureSize.x <= 0 || textureSize.y <= 0 || box.w <= 0 || box.h <= 0) return box;
    const float s = std::min(box.w / textureSize.x, box.h / textureSize.y);
    const float w = textureSize.x * s, h = textureSize.y * s;
    return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

Color WithAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

}  // namespace

Rect Image::CoverSource(Vec2 textureSize, Vec2 box) {
    if (textureSize.x <= 0 || textureSize.y <= 0 || box.x <= 0 || box.y <= 0)
        return {0, 0, textureSize.x, textureSize.y};
    // The larger ratio leaves no part of the box bare. A 100x50 texture over a 100x100 box gives s
    // = 2 and a visible part of 50x50 texture pixels, starting at x = 25.
    const float s = std::max(box.x / textureSize.x, box.y / textureSize.y);
    // The caps keep rounding from pushing the part past the texture's edge.
    const float w = std::min(textureSize.x, box.x / s), h = std::min(textureSize.y, box.y / s);
    return {(textureSize.x - w) / 2, (textureSize.y - h) / 2, w, h};
}

TextureId Image::ResolveTexture(TextureCache& textures) const {
    if (texture) return texture;
    if (!emoji.empty()) return textures.Emoji(emoji);
    if (!textureFile.empty()) return textures.File(textureFile);
    return {};
}

void Image::Draw(const UIDrawContext& context) {
    const Color tinted = color * context.tint;
    if (tinted.a <= 0) return;
    Renderer& renderer = context.renderer;
    Rect local = context.layout.rect;

    if (const TextureId tex = ResolveTexture(context.textures)) {
        const Vec2 size = renderer.TextureSize(tex);
        std::optional<Rect> source;
        if (cover) {
            // A texture of the rect's own aspect is drawn whole, as the renderer draws it best.
            const Rect part = CoverSource(size, {local.w, local.h});
            // Half a texture pixel of slack absorbs rounding; `source` stays empty unless
            // something is really cropped.
            if (part.w < size.x - 0.5f || part.h < size.y - 0.5f) source = part;
        } else if (preserveAspect) {
            local = FitInside(local, size);
        }
        const float rotation = context.ScreenRotation();
        // Below a hundredth of a degree the turn is dropped and the rect is drawn upright.
        if (std::abs(rotation) < 0.01f)
            renderer.DrawTexture(tex, context.ScreenBounds(local), tinted, 0, source);
        else
            renderer.DrawTexture(tex, context.ScreenUnrotated(local), tinted, rotation, source);
        return;
    }

    const Rect dest = context.ScreenBounds(local);
    if (gradient) {
        // The tint's alpha is already in each product, so only the image's own alpha is applied
        // here; using `tinted.a` would count the group's fade twice.
        renderer.FillGradient(dest, WithAlpha(gradientTop * context.tint, color.a),
                              WithAlpha(gradientBottom * context.tint, color.a));
    } else if (cornerRadius > 0) {
        renderer.FillRoundedRect(dest, cornerRadius * context.ScreenScale(), tinted);
    } else {
        renderer.FillRect(dest, tinted);
    }
}

}  // namespace engine
