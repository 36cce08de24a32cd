#pragma once
// The root of a UI tree. Its subtree is laid out in design pixels (y down, origin at the top left
// of the design area) and fitted to the output by "scale to fit, centred": one uniform scale
// min(outW / designW, outH / designH), the design area centred, the rest of the output left to
// full-screen rects. Canvases draw in ascending sortOrder (ties in tree order), later on top.
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {

class Canvas : public Component {
  public:
    static constexpr Vec2 kDesignSize{1080, 1920};

    Vec2 designSize = kDesignSize;
    int sortOrder = 0;

    // The output in pixels; the UI system sets it from the renderer every frame.
    Vec2 OutputSize() const { return outputSize_; }
    void SetOutputSize(Vec2 pixels) { outputSize_ = pixels; }

    // Screen pixels per design pixel.
    float Scale() const;
    // Where the design area's top left corner lands on the output, in pixels.
    Vec2 Offset() const;
    Affine2 CanvasToScreen() const;
    // The whole output expressed in design pixels (wider or taller than the design area when the
    // output's aspect differs).
    Rect OutputInCanvas() const;

    // The nearest Canvas on `node` or its ancestors, or null.
    static Canvas* Of(const Node& node);

  private:
    Vec2 outputSize_ = kDesignSize;
};

}  // namespace engine
