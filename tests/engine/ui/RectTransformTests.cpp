#include <gtest/gtest.h>

#include "UIFixture.h"

using namespace engine;
using engine::test::UIFixture;

namespace {

void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.w, expected.w, 1e-3f);
    EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

struct RectCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Vec2 scale{1, 1};
    float rotation = 0;
    Rect expected;  // in design pixels; the parent spans {100, 50, 400, 200}
};

class RectTransformMath : public UIFixture {
  protected:
    Node& Parent() { return Box("Parent", {100, 50}, {400, 200}); }
};

}  // namespace

TEST_F(RectTransformMath, AnchorsPivotSizeScaleAndTurnPlaceTheRectInTheParent) {
    const RectCase cases[] = {
        {"defaults fill the parent",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {},
         {},
         {1, 1},
         0,
         {100, 50, 400, 200}},
        {"stretched with an inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {},
         {-20, -40},
         {1, 1},
         0,
         {110, 70, 380, 160}},
        {"fixed size at the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {},
         {100, 50},
         {1, 1},
         0,
         {250, 125, 100, 50}},
        {"top left corner, y down",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {30, 40},
         {1, 1},
         0,
         {110, 70, 30, 40}},
        {"bottom right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {50, 50},
         {1, 1},
         0,
         {440, 190, 50, 50}},
        {"strip along the top",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {},
         {0, 60},
         {1, 1},
         0,
         {100, 50, 400, 60}},
        {"pivot at the bottom left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {},
         {100, 40},
         {1, 1},
         0,
         {300, 110, 100, 40}},
        {"scaled about a centred pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {},
         {100, 50},
         {2, 2},
         0,
         {200, 100, 200, 100}},
        {"scaled about a corner pivot",
         {0, 0},
         {0, 0},
         {0, 0},
         {},
         {100, 50},
         {2, 2},
         0,
         {100, 50, 200, 100}},
        {"turned a quarter",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {},
         {100, 50},
         {1, 1},
         90,
         {275, 100, 50, 100}},
    };
    Node& parent = Parent();
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.what);
        Node& node = scene.CreateNode("Child", &parent);
        auto& rt = node.AddComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        node.localScale = {c.scale.x, c.scale.y, 1};
        node.localEulerAngles.z = c.rotation;
        ExpectRect(rt.CanvasRect(), c.expected);
        scene.Destroy(node);
    }
}

TEST_F(RectTransformMath, ScreenPointMapsIntoTheTurnedLocalSpaceAroundThePivot) {
    Node& node = scene.CreateNode("Dial", &Parent());
    auto& rt = node.AddComponent<RectTransform>();
    rt.SetFixed({0.5f, 0.5f}, {100, 50}, {});
    renderer.output = {540, 960};
    ui.Update(input, 0);  // the UI system hands the output size to the canvas

    // The pivot sits at design (300, 150), screen (150, 75) at half scale.
    const auto atPivot = rt.ScreenPointToLocalPoint({150, 75});
    ASSERT_TRUE(atPivot);
    EXPECT_NEAR(atPivot->x, 0, 1e-3f);
    EXPECT_NEAR(atPivot->y, 0, 1e-3f);

    // Turned 90 degrees counterclockwise, the local +x axis points up the screen.
    node.localEulerAngles.z = 90;
    const auto above = rt.ScreenPointToLocalPoint({150, 75 - 20});
    ASSERT_TRUE(above);
    EXPECT_NEAR(above->x, 40, 1e-3f);
    EXPECT_NEAR(above->y, 0, 1e-3f);

    node.localScale = {0, 0, 1};
    EXPECT_FALSE(rt.ScreenPointToLocalPoint({150, 75}));
}

// Scale to fit, centred; on a screen with covered edges the design area fits in the safe area,
// as near the centre as it allows. Full-screen rects still reach every edge, safe-area ones none.
TEST_F(RectTransformMath, CanvasScalesToFitCentredInTheSafeAreaForEachWindow) {
    struct WindowCase {
        Vec2 output;
        SafeInsets insets;
        float scale;
        Vec2 offset;
    };
    const WindowCase cases[] = {
        {{1080, 1920}, {}, 1, {0, 0}},
        {{540, 960}, {}, 0.5f, {0, 0}},
        {{1920, 1080}, {}, 0.5625f, {656.25f, 0}},  // landscape: bars left and right
        {{1080, 2400}, {}, 1, {0, 240}},            // a taller phone: bars above and below
        // A notch on a 9:16 phone: smaller, just below it.
        {{1080, 1920}, {100, 0, 0, 0}, 1820.0f / 1920, {28.125f, 100}},
        {{540, 960}, {47, 0, 34, 0}, 879.0f / 1920, {22.78125f, 47}},
        // Landscape, the notch on the left and a home indicator: above the indicator, centred.
        {{1920, 1080}, {0, 0, 60, 132}, 0.53125f, {673.125f, 0}},
        // A taller phone has room for the design between its notch and its indicator: as before.
        {{1080, 2400}, {100, 0, 60, 0}, 1, {0, 240}},
        // Rounded corners at the sides of a 9:16 screen.
        {{1080, 1920}, {0, 30, 0, 30}, 1020.0f / 1080, {30, 53.3333f}},
        // Insets that would leave nothing of the screen are no phone's: ignored.
        {{540, 960}, {600, 0, 600, 0}, 0.5f, {0, 0}},
    };
    Node& centred = scene.CreateNode("Centred", &canvasNode);
    centred.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {100, 100}, {});
    Node& background = scene.CreateNode("Background", &canvasNode);
    background.AddComponent<RectTransform>().fullScreen = true;
    // Anchored to the screen's bottom edge, as a banner is: under the design area's bottom on a
    // taller screen, across the whole width on a wider one; in the safe area, above a home
    // indicator and clear of rounded corners.
    auto strip = [&](bool safe) -> RectTransform& {
        auto& rect = scene.CreateNode("Strip", &canvasNode).AddComponent<RectTransform>();
        rect.fullScreen = !safe;
        rect.safeArea = safe;
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        rect.pivot = {0.5f, 1};
        rect.sizeDelta = {0, 150};
        return rect;
    };
    RectTransform& screenStrip = strip(false);
    RectTransform& safeStrip = strip(true);
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.output.x << "x" << c.output.y << " insets " << c.insets.top << " "
                     << c.insets.right << " " << c.insets.bottom << " " << c.insets.left);
        canvas.SetOutputSize(c.output);
        canvas.SetSafeInsets(c.insets);
        EXPECT_NEAR(canvas.Scale(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas.Offset().x, c.offset.x, 1e-3f);
        EXPECT_NEAR(canvas.Offset().y, c.offset.y, 1e-3f);
        const float s = c.scale;
        ExpectRect(centred.GetComponent<RectTransform>()->ScreenRect(),
                   {c.offset.x + 490 * s, c.offset.y + 910 * s, 100 * s, 100 * s});
        ExpectRect(background.GetComponent<RectTransform>()->ScreenRect(),
                   {0, 0, c.output.x, c.output.y});
        ExpectRect(screenStrip.ScreenRect(), {0, c.output.y - 150 * s, c.output.x, 150 * s});
        const SafeInsets i = c.insets.top + c.insets.bottom < c.output.y ? c.insets : SafeInsets{};
        ExpectRect(safeStrip.ScreenRect(), {i.left, c.output.y - i.bottom - 150 * s,
                                            c.output.x - i.left - i.right, 150 * s});
    }
}

// A full-height rect spans the design area's width and, on a screen taller than the design, the
// safe area's whole height; elsewhere the design area's, which fits in the safe area. Design
// pixels, the design area at 0..1920.
TEST_F(RectTransformMath, FullHeightSpansTheSafeAreaOfATallScreenAndTheDesignAreaElsewhere) {
    struct HeightCase {
        Vec2 output;
        SafeInsets insets;
        float top, height;
    };
    const HeightCase cases[] = {
        {{1080, 1920}, {}, 0, 1920},
        {{540, 960}, {}, 0, 1920},
        {{1920, 1080}, {}, 0, 1920},
        {{1920, 1080}, {60, 90, 0, 90}, 0, 1920},  // landscape with a notch
        {{1080, 1920}, {100, 0, 0, 0}, 0, 1920},   // a notch on a 9:16 phone
        {{1080, 2520}, {}, -300, 2520},            // 9:21: the whole height
        {{540, 1170}, {65, 0, 47, 0}, -80, 2116},  // a notch and a home indicator
        {{1080, 2000}, {140, 0, 0, 0}, 0, 1920},   // the safe area shorter than the design
    };
    Node& bar = scene.CreateNode("Bar", &canvasNode);
    auto& rect = bar.AddComponent<RectTransform>();
    rect.fullHeight = true;
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.output.x << "x" << c.output.y << " " << c.insets.top);
        canvas.SetOutputSize(c.output);
        canvas.SetSafeInsets(c.insets);
        ExpectRect(rect.CanvasRect(), {0, c.top, 1080, c.height});
    }
}
