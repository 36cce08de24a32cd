#pragma once
// Lays its active children out in rows of `columns` cells, left to right and top to bottom,
// starting at `padding` from the top left of its rect (or centred across the rect's width).
// Each child's RectTransform is anchored at the top left with the cell's size; children without
// one are left alone. The UI system applies the layout every frame before laying out children.
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {

class GridLayout : public Component {
  public:
    Vec2 cellSize{200, 200};  // design pixels
    Vec2 spacing;
    Vec2 padding;  // left and top
    int columns = 1;
    bool centerHorizontally = false;

    void Apply();
    // The same for a rect of `width` design pixels already known to the caller.
    void Apply(float width);
};

}  // namespace engine
