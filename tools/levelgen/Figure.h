#pragma once
// The figures levels are drawn from: mirror-symmetric silhouettes in figure units, where the
// figure roughly fills u in [-1, 1] and v in [-1.25, 1.25] (v up). A layout scales a figure to
// world units and keeps the tile centres that fall inside.
#include <string>
#include <vector>

namespace tessera {

struct Figure {
    std::string name;
    bool (*contains)(float u, float v);  // called with u >= 0 only; mirrored by `Inside`
    bool tower;  // reads best with boards of equal size (letters, thin strokes)

    bool Inside(float u, float v) const { return contains(u < 0 ? -u : u, v); }
};

const std::vector<Figure>& FigureCatalogue();

}  // namespace tessera
