#include "engine/ui/GridLayout.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayout::Apply() {
    Apply(RectTransform::LayoutOf(GetNode()).rect.w);
}

void GridLayout::Apply(float width) {
    const int cols = std::max(1, columns);
    std::vector<RectTransform*> cells;
    for (Node* child : GetNode().Children())
        if (child->ActiveSelf())
            if (auto* rt = child->GetComponent<RectTransform>()) cells.push_back(rt);
    if (cells.empty()) return;

    float left = padding.x;
    if (centerHorizontally) {
        const int used = std::min(cols, static_cast<int>(cells.size()));
        const float blockWidth = used * cellSize.x + (used - 1) * spacing.x;
        left = (width - blockWidth) / 2;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        const Vec2 corner{left + col * (cellSize.x + spacing.x),
                          padding.y + row * (cellSize.y + spacing.y)};
        RectTransform& rt = *cells[i];
        rt.SetFixed({0, 0}, cellSize, corner + cellSize * rt.pivot);
    }
}

}  // namespace engine
