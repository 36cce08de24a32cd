#pragma once
// The rectangle of a UI node, Unity style, in design pixels with y DOWN: (0, 0) is the top left
// corner of the parent's rect, x grows to the right and y grows downwards.
//
// anchorMin/anchorMax pick a box inside the parent's rect (fractions 0..1 of its width and
// height, 0 = left/top); the node's size is that box's size plus sizeDelta; its pivot (fractions
// of its own size, 0 = left/top) sits at the point `pivot` of the anchor box, moved by
// anchoredPosition plus the node's localPosition.xy. The node's localScale.xy scales the rect and
// localEulerAngles.z turns it about the pivot; positive z turns counterclockwise on screen, as it
// does for world nodes. A node's local space has its origin at the pivot, so its rect there is
// {-pivot.x * w, -pivot.y * h, w, h}.
//
// A node under a canvas without a RectTransform is laid out with the defaults below: it fills
// its parent.
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {

class Canvas;

// Where a node sits: its rect in its own local space and the map from that space to the
// canvas's design pixels.
struct UILayout {
    Rect rect;
    Affine2 toCanvas;
};

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta;
    // Anchored to the whole output (also the letterbox around the design area) instead of the
    // parent's rect, and unmoved by the parent's own moves: with the default anchors it covers
    // the screen (full-bleed backgrounds); anchored to an edge it hugs the screen's edge, not
    // the design area's (a banner at the bottom of a tall phone).
    bool fullScreen = false;
    // Anchored in the screen's safe area (the output less its covered edges: a notch, a phone's
    // home indicator) as fullScreen is in the whole output.
    bool safeArea = false;
    // Anchored in the design area's width over the safe area's whole height (at least the
    // design's), as fullScreen is in the whole output: on a tall phone a top bar anchored to its
    // top sits under the notch and a row anchored to its bottom just above the home indicator.
    bool fullHeight = false;

    // A fixed-size rect anchored at one point of the parent.
    void SetFixed(Vec2 anchor, Vec2 size, Vec2 position) {
        anchorMin = anchorMax = anchor;
        sizeDelta = size;
        anchoredPosition = position;
    }

    // Computed from the current values of this node and its ancestors.
    UILayout Layout() const { return LayoutOf(GetNode()); }
    Vec2 Size() const;
    // Axis-aligned bounds in design pixels and in screen pixels.
    Rect CanvasRect() const;
    Rect ScreenRect() const;
    // The screen point in this node's local space (origin at the pivot, design pixels, y down),
    // or nullopt when the rect is degenerate (zero scale).
    std::optional<Vec2> ScreenPointToLocalPoint(Vec2 screen) const;

    // The layout of `node` given its parent's layout; `canvas` is the node's canvas (may be null).
    static UILayout LayoutChild(const Node& node, const UILayout& parent, const Canvas* canvas);
    // The layout of any node: a Canvas node spans the design area; a node outside every canvas
    // is laid out against a design-sized rect.
    static UILayout LayoutOf(const Node& node);
    // Canvas-to-screen map of the node's canvas (identity outside every canvas).
    static Affine2 CanvasToScreenOf(const Node& node);
};

// Axis-aligned bounds of `r` mapped through `m`.
Rect TransformBounds(const Affine2& m, Rect r);

}  // namespace engine
