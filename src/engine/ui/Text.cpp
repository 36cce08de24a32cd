/*
 * Draws the node's string by scaling its font size and rect to screen pixels for the renderer,
 * skipping empty or fully transparent text.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::Draw(const UIDrawContext& context) {
    const Color tinted = color * context.tint;
    if (text.empty() || tinted.a <= 0) return;
    TextStyle style;
    style.size = fontSize * context.toScreen.ScaleY();
    style.color = tinted;
    style.hAlign = hAlign;
    style.vAlign = vAlign;
    style.bold = bold;
    context.renderer.DrawText(text, context.ScreenBounds(context.layout.rect), style);
}

}  // namespace engine
