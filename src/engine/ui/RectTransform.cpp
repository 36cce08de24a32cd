/*
 * Turns a node's anchors, pivot, offsets, scale and rotation into a rect and a matrix to canvas
 * pixels. LayoutOf climbs to the nearest canvas, or past the topmost node to a design-sized rect,
 * and then applies LayoutChild on the way back down. Nothing is cached here, so a query costs one
 * step per ancestor and sees changes at once. Screen results multiply the canvas's own map on top.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

namespace engine {

namespace {

UILayout CanvasRootLayout(const Canvas& canvas) {
    return {{0, 0, canvas.designSize.x, canvas.designSize.y}, Affine2{}};
}

// A canvas ends the climb, so a nested canvas starts a fresh space that its ancestors' moves and
// scales don't reach. `canvas` stays the one found for the starting node throughout.
UILayout LayoutRecursive(const Node& node, const Canvas* canvas) {
    if (auto* own = node.GetComponent<Canvas>()) return CanvasRootLayout(*own);
    if (!node.Parent()) {
        const UILayout design{{0, 0, Canvas::kDesignSize.x, Canvas::kDesignSize.y}, Affine2{}};
        return RectTransform::LayoutChild(node, design, canvas);
    }
    return RectTransform::LayoutChild(node, LayoutRecursive(*node.Parent(), canvas), canvas);
}

}  // namespace

// With several area flags set, safeArea wins over fullHeight and fullHeight over fullScreen;
// without a canvas they have no effect. A flagged node starts from an identity matrix, so it drops
// its parent's scale and rotation too.
UILayout RectTransform::LayoutChild(const Node& node, const UILayout& parent,
                                    const Canvas* canvas) {
    if (auto* own = node.GetComponent<Canvas>()) return CanvasRootLayout(*own);
    const RectTransform defaults;
    const RectTransform* rt = node.GetComponent<RectTransform>();
    const RectTransform& t = rt ? *rt : defaults;
    const float rotation = -node.localEulerAngles.z;  // y is down: flip to keep z counterclockwise

    // A full-screen rect is anchored in the whole output, a safe-area one in the output less its
    // covered edges, a full-height one in the design's width over the safe area's height, each in
    // the canvas's own space.
    const UILayout base = !canvas        ? parent
                          : t.safeArea   ? UILayout{canvas->SafeAreaInCanvas(), Affine2{}}
                          : t.fullHeight ? UILayout{canvas->FullHeightInCanvas(), Affine2{}}
                          : t.fullScreen ? UILayout{canvas->OutputInCanvas(), Affine2{}}
                                         : parent;
    const Rect& p = base.rect;
    const Vec2 boxMin{p.x + p.w * t.anchorMin.x, p.y + p.h * t.anchorMin.y};
    const Vec2 boxMax{p.x + p.w * t.anchorMax.x, p.y + p.h * t.anchorMax.y};
    const Vec2 box = boxMax - boxMin;
    const Vec2 size = box + t.sizeDelta;
    // Example along x: parent rect from -500, 1000 wide, both anchors 1, pivot 1, sizeDelta 200,
    // anchoredPosition -20. The box is 0 wide at 500, the size is 200, the pivot lands at 480, and
    // the node covers 280 to 480.
    const Vec2 pivotAt = boxMin + box * t.pivot + t.anchoredPosition + node.localPosition.xy();
    return {{-t.pivot.x * size.x, -t.pivot.y * size.y, size.x, size.y},
            base.toCanvas * Affine2::Make({pivotAt.x, pivotAt.y}, node.localScale, rotation)};
}

UILayout RectTransform::LayoutOf(const Node& node) {
    return LayoutRecursive(node, Canvas::Of(node));
}

Affine2 RectTransform::CanvasToScreenOf(const Node& node) {
    const Canvas* canvas = Canvas::Of(node);
    return canvas ? canvas->CanvasToScreen() : Affine2{};
}

Vec2 RectTransform::Size() const {
    const Rect r = Layout().rect;
    return {r.w, r.h};
}

Rect RectTransform::CanvasRect() const {
    const UILayout l = Layout();
    return TransformBounds(l.toCanvas, l.rect);
}

Rect RectTransform::ScreenRect() const {
    const UILayout l = Layout();
    return TransformBounds(CanvasToScreenOf(GetNode()) * l.toCanvas, l.rect);
}

std::optional<Vec2> RectTransform::ScreenPointToLocalPoint(Vec2 screen) const {
    const Affine2 toScreen = CanvasToScreenOf(GetNode()) * Layout().toCanvas;
    // A zero determinant means the rect is flattened to a line or point, so no inverse exists.
    if (toScreen.a * toScreen.d - toScreen.b * toScreen.c == 0) return std::nullopt;
    return toScreen.Inverse().Apply(screen);
}

// All four corners are needed because rotation can make any of them the extreme: a 100 by 40 rect
// turned by 90 degrees has bounds 40 by 100.
Rect TransformBounds(const Affine2& m, Rect r) {
    const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}),
                             m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
