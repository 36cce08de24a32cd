#pragma once
// The root of a UI tree. Its subtree is laid out in design pixels (y down, origin at the top left
// of the design area) and fitted to the output by "scale to fit, centred": one uniform scale
// min(outW / designW, outH / designH), the design area centred, the rest of the output left to
// full-screen rects. On a screen with covered edges the design area fits inside the safe area
// instead, as near the centre as it allows, so no control lies under a notch or a home
// indicator. Canvases draw in ascending sortOrder (ties in tree order), later on top.
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {

// How far in from each edge the screen is covered or hard to reach (a notch, rounded corners, a
// phone's home indicator), output pixels.
struct SafeInsets {
    float top = 0, right = 0, bottom = 0, left = 0;
    friend bool operator==(SafeInsets, SafeInsets) = default;
};

class Canvas : public Component {
  public:
    static constexpr Vec2 kDesignSize{1080, 1920};

    // Where the design area stands on the output: screen pixels per design pixel, and the
    // pixel its top left corner lands on.
    struct Fit {
        float scale = 1;
        Vec2 offset;
    };
    // The fit of a `design`-sized canvas on an `output` with `insets` (pixels). Insets that
    // leave no screen are ignored.
    static Fit FitOf(Vec2 design, Vec2 output, SafeInsets insets);

    Vec2 designSize = kDesignSize;
    int sortOrder = 0;

    // The output in pixels and its covered edges; the UI system sets them every frame.
    Vec2 OutputSize() const { return outputSize_; }
    void SetOutputSize(Vec2 pixels) { outputSize_ = pixels; }
    void SetSafeInsets(SafeInsets pixels) { safeInsets_ = pixels; }

    // Screen pixels per design pixel.
    float Scale() const;
    // Where the design area's top left corner lands on the output, in pixels.
    Vec2 Offset() const;
    Affine2 CanvasToScreen() const;
    // The whole output expressed in design pixels (wider or taller than the design area when the
    // output's aspect differs).
    Rect OutputInCanvas() const;
    // The output less its covered edges, in design pixels.
    Rect SafeAreaInCanvas() const;
    // The design area's width over the safe area's height, in design pixels: on a screen taller
    // than the design (a 9:20 phone) what is anchored to its top and bottom hugs the notch and
    // the home indicator instead of leaving bands of background above and below. Never less
    // tall than the design area, so where the design fills the safe area's height it is the
    // design area.
    Rect FullHeightInCanvas() const;
    // The same for a `design`-sized canvas on an `output` with `insets` (pixels).
    static Rect FullHeightArea(Vec2 design, Vec2 output, SafeInsets insets);

    // The nearest Canvas on `node` or its ancestors, or null.
    static Canvas* Of(const Node& node);

  private:
    Fit CurrentFit() const;

    Vec2 outputSize_ = kDesignSize;
    SafeInsets safeInsets_;
};

}  // namespace engine
