#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

namespace {

// Insets that would leave no screen at all are not a phone's: the whole output is used.
SafeInsets UsableInsets(Vec2 output, SafeInsets i) {
    i = {std::max(0.0f, i.top), std::max(0.0f, i.right), std::max(0.0f, i.bottom),
         std::max(0.0f, i.left)};
    if (i.left + i.right >= output.x || i.top + i.bottom >= output.y) return {};
    return i;
}

Rect OutputIn(const Canvas::Fit& fit, Vec2 output) {
    const float s = fit.scale;
    return {-fit.offset.x / s, -fit.offset.y / s, output.x / s, output.y / s};
}

Rect SafeAreaIn(Vec2 design, Vec2 output, SafeInsets insets) {
    const Canvas::Fit fit = Canvas::FitOf(design, output, insets);
    const Rect out = OutputIn(fit, output);
    const SafeInsets i = UsableInsets(output, insets);
    const float s = fit.scale;
    return {out.x + i.left / s, out.y + i.top / s, out.w - (i.left + i.right) / s,
            out.h - (i.top + i.bottom) / s};
}

}  // namespace

Canvas::Fit Canvas::FitOf(Vec2 design, Vec2 output, SafeInsets insets) {
    if (design.x <= 0 || design.y <= 0 || output.x <= 0 || output.y <= 0) return {};
    const SafeInsets i = UsableInsets(output, insets);
    const float s = std::min({output.x / design.x, output.y / design.y,
                              (output.x - i.left - i.right) / design.x,
                              (output.y - i.top - i.bottom) / design.y});
    // Centred on the screen, unless that puts part of it under a covered edge: then as near the
    // centre as the safe area allows.
    const Vec2 size{design.x * s, design.y * s};
    const auto place = [](float centred, float low, float high) {
        return std::max(low, std::min(centred, high));
    };
    return {s,
            {place((output.x - size.x) / 2, i.left, output.x - i.right - size.x),
             place((output.y - size.y) / 2, i.top, output.y - i.bottom - size.y)}};
}

float Canvas::Scale() const {
    return CurrentFit().scale;
}

Vec2 Canvas::Offset() const {
    return CurrentFit().offset;
}

Affine2 Canvas::CanvasToScreen() const {
    const Fit fit = CurrentFit();
    return Affine2{fit.scale, 0, 0, fit.scale, fit.offset.x, fit.offset.y, 0};
}

Rect Canvas::OutputInCanvas() const {
    return OutputIn(CurrentFit(), outputSize_);
}

Rect Canvas::SafeAreaInCanvas() const {
    return SafeAreaIn(designSize, outputSize_, safeInsets_);
}

Rect Canvas::FullHeightInCanvas() const {
    return FullHeightArea(designSize, outputSize_, safeInsets_);
}

Rect Canvas::FullHeightArea(Vec2 design, Vec2 output, SafeInsets insets) {
    const Rect out = OutputIn(FitOf(design, output, insets), output);
    const Rect safe = SafeAreaIn(design, output, insets);
    // The design area fits in the safe area, so the safe area is shorter than the design only
    // by rounding: then the design's height stays, inside the output.
    const float height = std::clamp(safe.h, design.y, std::max(design.y, out.h));
    const float lowest = std::max(out.y, out.y + out.h - height);
    const float top = std::clamp(safe.y + (safe.h - height) / 2, out.y, lowest);
    return {0, top, design.x, height};
}

Canvas::Fit Canvas::CurrentFit() const {
    return FitOf(designSize, outputSize_, safeInsets_);
}

Canvas* Canvas::Of(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* canvas = n->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

}  // namespace engine
