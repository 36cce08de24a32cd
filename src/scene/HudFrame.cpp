#include "scene/HudFrame.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace tessera {

HudFrame HudFrame::Of(const engine::Engine& engine, engine::Vec2 design) {
    const engine::Vec2 screen = engine.renderer.OutputSize();
    if (design.x <= 0 || design.y <= 0 || screen.x <= 0 || screen.y <= 0) return {};
    // The HUD's screen is laid out in the span the UI anchors full-height rects in.
    const engine::Rect span = engine::Canvas::FullHeightArea(design, screen, engine.ui.Insets());
    return {std::min(1.0f, screen.x * design.y / (design.x * screen.y)), -span.y,
            span.y + span.h - design.y};
}

}  // namespace tessera
