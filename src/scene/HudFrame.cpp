#include "scene/HudFrame.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace tessera {

HudFrame HudFrame::Of(const engine::Engine& engine, engine::Vec2 design) {
    const engine::Vec2 screen = engine.renderer.OutputSize();
    if (design.x <= 0 || design.y <= 0 || screen.x <= 0 || screen.y <= 0) return {};
    const engine::SafeInsets insets = engine.ui.Insets();
    const engine::Canvas::Fit fit = engine::Canvas::FitOf(design, screen, insets);
    // The HUD's screen is laid out in the span the UI anchors full-height rects in.
    const engine::Rect span = engine::Canvas::FullHeightArea(design, screen, insets);
    // How far the safe area pushed the design screen from where it would stand centred.
    const engine::Vec2 centred{(screen.x - design.x * fit.scale) / 2,
                               (screen.y - design.y * fit.scale) / 2};
    const engine::Vec2 shift{(fit.offset.x - centred.x) / fit.scale,
                             (fit.offset.y - centred.y) / fit.scale};
    return {std::min(1.0f, design.y * fit.scale / screen.y), -span.y, span.y + span.h - design.y,
            shift};
}

}  // namespace tessera
