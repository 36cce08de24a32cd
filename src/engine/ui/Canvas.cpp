#include "engine/ui/Canvas.h"

namespace engine {

float Canvas::Scale() const {
    if (designSize.x <= 0 || designSize.y <= 0) return 1;
    return std::min(outputSize_.x / designSize.x, outputSize_.y / designSize.y);
}

Vec2 Canvas::Offset() const {
    const float s = Scale();
    return {(outputSize_.x - designSize.x * s) / 2, (outputSize_.y - designSize.y * s) / 2};
}

Affine2 Canvas::CanvasToScreen() const {
    const float s = Scale();
    const Vec2 o = Offset();
    return Affine2{s, 0, 0, s, o.x, o.y, 0};
}

Rect Canvas::OutputInCanvas() const {
    const float s = Scale();
    if (s <= 0) return {0, 0, designSize.x, designSize.y};
    const Vec2 o = Offset();
    return {-o.x / s, -o.y / s, outputSize_.x / s, outputSize_.y / s};
}

Rect Canvas::SafeAreaInCanvas() const {
    const Rect out = OutputInCanvas();
    const float s = Scale();
    if (s <= 0) return out;
    const SafeInsets& i = safeInsets_;
    return {out.x + i.left / s, out.y + i.top / s, std::max(0.0f, out.w - (i.left + i.right) / s),
            std::max(0.0f, out.h - (i.top + i.bottom) / s)};
}

Canvas* Canvas::Of(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* canvas = n->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

}  // namespace engine
