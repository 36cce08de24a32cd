#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

namespace {

Rect FitInside(Rect box, Vec2 textureSize) {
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
        if (preserveAspect) local = FitInside(local, renderer.TextureSize(tex));
        const float rotation = context.ScreenRotation();
        if (std::abs(rotation) < 0.01f)
            renderer.DrawTexture(tex, context.ScreenBounds(local), tinted);
        else
            renderer.DrawTexture(tex, context.ScreenUnrotated(local), tinted, rotation);
        return;
    }

    const Rect dest = context.ScreenBounds(local);
    if (gradient) {
        renderer.FillGradient(dest, WithAlpha(gradientTop * context.tint, color.a),
                              WithAlpha(gradientBottom * context.tint, color.a));
    } else if (cornerRadius > 0) {
        renderer.FillRoundedRect(dest, cornerRadius * context.ScreenScale(), tinted);
    } else {
        renderer.FillRect(dest, tinted);
    }
}

}  // namespace engine
