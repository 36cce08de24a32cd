/*
 * Places a camera on a scene node, gives it a recording renderer whose output size stands in for
 * the screen, and checks the mapping between pixels and world units both ways. Ordinary views must
 * round-trip; views with no height or no pixels must fall back to the camera's own position.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RecordingRenderer.h"

using namespace engine;

namespace {

// `size` is half the view's height in world units; the width follows from the screen's aspect.
struct ViewCase {
    Vec2 screen;
    float size;
    Vec3 position;
};

}  // namespace

TEST(Camera, ScreenAndWorldRoundTripAndTheViewFollowsTheAspect) {
    const ViewCase cases[] = {
        {{1080, 1920}, 5, {0, 0, -10}},
        {{1920, 1080}, 3.5f, {2, -1, -10}},
        {{400, 300}, 10, {-7.5f, 4, 0}},
        {{1, 1}, 0.25f, {0, 0, 0}},
    };
    for (const ViewCase& c : cases) {
        // Declared before the scene, so it is destroyed after the camera that was built on it.
        test::RecordingRenderer renderer;
        renderer.output = c.screen;
        Scene scene;
        Node& node = scene.CreateNode("camera");
        node.localPosition = c.position;
        Camera& camera = node.AddComponent<Camera>(renderer);
        camera.orthographicSize = c.size;
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " size " << c.size);

        const Vec2 visible = camera.VisibleSize();
        EXPECT_FLOAT_EQ(visible.y, 2 * c.size);
        // For 1080x1920 at size 5: 10 units high, 10 * 1080 / 1920 = 5.625 wide, and 1920 / 10 =
        // 192 pixels a unit.
        EXPECT_FLOAT_EQ(visible.x, 2 * c.size * c.screen.x / c.screen.y);
        EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), c.screen.y / (2 * c.size));

        // The depth of 3 must not shift the result.
        const Vec2 centre = camera.WorldToScreen({c.position.x, c.position.y, 3});
        EXPECT_NEAR(centre.x, c.screen.x / 2, 1e-3);
        EXPECT_NEAR(centre.y, c.screen.y / 2, 1e-3);
        // The top left pixel corner is the view's left edge and its top (world y up).
        const Vec2 topLeft = camera.ScreenToWorld({0, 0});
        EXPECT_NEAR(topLeft.x, c.position.x - visible.x / 2, 1e-4);
        EXPECT_NEAR(topLeft.y, c.position.y + c.size, 1e-4);
        const Rect view = camera.ViewRect();
        EXPECT_NEAR(view.x, topLeft.x, 1e-4);
        // World y points up, so the rect's `y` is its bottom edge and `y + h` its top.
        EXPECT_NEAR(view.y + view.h, topLeft.y, 1e-4);

        // On the 1x1 screen the last point lies outside the view and must still round-trip.
        for (const Vec2 screen : {Vec2{0, 0}, Vec2{c.screen.x, c.screen.y}, Vec2{13.5f, 7.25f}}) {
            const Vec2 world = camera.ScreenToWorld(screen);
            const Vec2 back = camera.WorldToScreen({world.x, world.y, 0});
            EXPECT_NEAR(back.x, screen.x, 1e-2);
            EXPECT_NEAR(back.y, screen.y, 1e-2);
        }
    }
}

TEST(Camera, AnEmptyViewMapsEveryPointToTheCamera) {
    test::RecordingRenderer renderer;
    Scene scene;
    Node& node = scene.CreateNode("camera");
    node.localPosition = {3, 4, -10};
    Camera& camera = node.AddComponent<Camera>(renderer);
    camera.orthographicSize = 0;
    EXPECT_EQ(camera.ScreenToWorld({100, 200}), (Vec2{3, 4}));
    EXPECT_EQ(camera.PixelsPerUnit(), 0);

    // A valid size again, so the empty output alone causes the fallback.
    camera.orthographicSize = 5;
    renderer.output = {0, 0};
    EXPECT_EQ(camera.ScreenToWorld({100, 200}), (Vec2{3, 4}));
    EXPECT_EQ(camera.VisibleSize(), (Vec2{0, 0}));
}
