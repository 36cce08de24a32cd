/*
 * Places the active children in two passes over the same filter, so inactive ones and those
 * without a RectTransform take up no cell and leave no gap.
 */
#include "engine/ui/GridLayout.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayout::Apply() {
    Apply(RectTransform::LayoutOf(GetNode()).rect.w);
}

void GridLayout::Apply(float width) {
    // Counted first and placed in a second pass, so a layout kept up to date every frame
    // allocates nothing.
    const auto cell = [](Node* child) {
        return child->ActiveSelf() ? child->GetComponent<RectTransform>() : nullptr;
    };
    // A column count of zero or less acts as one, which keeps the modulo and division below valid.
    const int cols = std::max(1, columns);
    int count = 0;
    for (Node* child : GetNode().Children()) count += cell(child) != nullptr;
    if (count == 0) return;

    float left = padding.x;
    if (centerHorizontally) {
        // Two children in three columns of 200 with spacing 10 make a block of 410, so at width
        // 1000 `left` is 295. A short last row starts at that same left edge.
        const int used = std::min(cols, count);
        const float blockWidth = used * cellSize.x + (used - 1) * spacing.x;
        left = (width - blockWidth) / 2;
    }
    int i = 0;
    for (Node* child : GetNode().Children()) {
        RectTransform* rt = cell(child);
        if (!rt) continue;
        const int col = i % cols, row = i / cols;
        ++i;
        const Vec2 corner{left + col * (cellSize.x + spacing.x),
                          padding.y + row * (cellSize.y + spacing.y)};
        rt->SetFixed({0, 0}, cellSize, corner + cellSize * rt->pivot);
    }
}

}  // namespace engine
