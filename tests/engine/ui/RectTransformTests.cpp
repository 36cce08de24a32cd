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

TEST_F(RectTransformMath, CanvasScalesToFitCentredForEachWindow) {
    struct WindowCase {
        Vec2 output;
        float scale;
        Vec2 offset;
    };
    const WindowCase cases[] = {
        {{1080, 1920}, 1, {0, 0}},
        {{540, 960}, 0.5f, {0, 0}},
        {{1920, 1080}, 0.5625f, {656.25f, 0}},  // landscape: bars left and right
        {{1080, 2400}, 1, {0, 240}},            // a taller phone: bars above and below
    };
    Node& centred = scene.CreateNode("Centred", &canvasNode);
    centred.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {100, 100}, {});
    Node& background = scene.CreateNode("Background", &canvasNode);
    background.AddComponent<RectTransform>().fullScreen = true;
    // Anchored to the screen's bottom edge, as a banner is: under the design area's bottom on a
    // taller screen, across the whole width on a wider one.
    Node& strip = scene.CreateNode("Strip", &canvasNode);
    auto& stripRect = strip.AddComponent<RectTransform>();
    stripRect.fullScreen = true;
    stripRect.anchorMin = {0, 1};
    stripRect.anchorMax = {1, 1};
    stripRect.pivot = {0.5f, 1};
    stripRect.sizeDelta = {0, 150};
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.output.x << "x" << c.output.y);
        canvas.SetOutputSize(c.output);
        EXPECT_NEAR(canvas.Scale(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas.Offset().x, c.offset.x, 1e-3f);
        EXPECT_NEAR(canvas.Offset().y, c.offset.y, 1e-3f);
        const float s = c.scale;
        ExpectRect(centred.GetComponent<RectTransform>()->ScreenRect(),
                   {c.offset.x + 490 * s, c.offset.y + 910 * s, 100 * s, 100 * s});
        ExpectRect(background.GetComponent<RectTransform>()->ScreenRect(),
                   {0, 0, c.output.x, c.output.y});
        ExpectRect(stripRect.ScreenRect(), {0, c.output.y - 150 * s, c.output.x, 150 * s});
        // In the safe area it keeps clear of a home indicator and rounded corners.
        stripRect.safeArea = true;
        canvas.SetSafeInsets({90, 30, 60, 30});
        ExpectRect(stripRect.ScreenRect(),
                   {30, c.output.y - 60 - 150 * s, c.output.x - 60, 150 * s});
        canvas.SetSafeInsets({});
        stripRect.safeArea = false;
    }
}

// A full-height rect spans the design area's width and, on a screen taller than the design, the
// safe area's whole height; elsewhere the design area's height, as near the safe area as the
// screen allows. Design pixels, the design area at 0..1920.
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
        {{1920, 1080}, {60, 90, 0, 90}, 0, 1920},  // landscape with a notch: as it was
        {{1080, 1920}, {100, 0, 0, 0}, 0, 1920},   // a notch on a 9:16 phone: as it was
        {{1080, 2520}, {}, -300, 2520},            // 9:21: the whole height
        {{540, 1170}, {65, 0, 47, 0}, -80, 2116},  // a notch and a home indicator
        {{1080, 2000}, {140, 0, 0, 0}, 40, 1920},  // the safe area shorter than the design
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
