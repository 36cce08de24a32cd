#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

namespace {

float ScaleOf(Vec2 design, Vec2 output) {
    if (design.x <= 0 || design.y <= 0) return 1;
    return std::min(output.x / design.x, output.y / design.y);
}

Vec2 OffsetOf(Vec2 design, Vec2 output) {
    const float s = ScaleOf(design, output);
    return {(output.x - design.x * s) / 2, (output.y - design.y * s) / 2};
}

Rect OutputIn(Vec2 design, Vec2 output) {
    const float s = ScaleOf(design, output);
    if (s <= 0) return {0, 0, design.x, design.y};
    const Vec2 o = OffsetOf(design, output);
    return {-o.x / s, -o.y / s, output.x / s, output.y / s};
}

Rect SafeAreaIn(Vec2 design, Vec2 output, SafeInsets i) {
    const Rect out = OutputIn(design, output);
    const float s = ScaleOf(design, output);
    if (s <= 0) return out;
    return {out.x + i.left / s, out.y + i.top / s, std::max(0.0f, out.w - (i.left + i.right) / s),
            std::max(0.0f, out.h - (i.top + i.bottom) / s)};
}

}  // namespace

float Canvas::Scale() const {
    return ScaleOf(designSize, outputSize_);
}

Vec2 Canvas::Offset() const {
    return OffsetOf(designSize, outputSize_);
}

Affine2 Canvas::CanvasToScreen() const {
    const float s = Scale();
    const Vec2 o = Offset();
    return Affine2{s, 0, 0, s, o.x, o.y, 0};
}

Rect Canvas::OutputInCanvas() const {
    return OutputIn(designSize, outputSize_);
}

Rect Canvas::SafeAreaInCanvas() const {
    return SafeAreaIn(designSize, outputSize_, safeInsets_);
}

Rect Canvas::FullHeightInCanvas() const {
    return FullHeightArea(designSize, outputSize_, safeInsets_);
}

Rect Canvas::FullHeightArea(Vec2 design, Vec2 output, SafeInsets insets) {
    const Rect out = OutputIn(design, output);
    const Rect safe = SafeAreaIn(design, output, insets);
    // Where the safe area is shorter than the design (a notch on a 9:16 phone), the design's
    // height stays, as near the safe area as the output allows: at 9:16 and wider that is the
    // design area itself.
    const float height = std::clamp(safe.h, design.y, std::max(design.y, out.h));
    const float lowest = std::max(out.y, out.y + out.h - height);
    const float top = std::clamp(safe.y + (safe.h - height) / 2, out.y, lowest);
    return {0, top, design.x, height};
}

Canvas* Canvas::Of(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* canvas = n->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

}  // namespace engine
