#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/WorldRenderer.h"
#include "engine/ui/RecordingRenderer.h"

using namespace engine;

namespace {

// An 800x600 output seen by a camera of size 3 at the origin: 100 pixels a unit, the world
// x in [-4, 4] and y in [-3, 3].
class WorldRendererTest : public ::testing::Test {
  protected:
    WorldRendererTest() {
        renderer.output = {800, 600};
        log.SetEchoToStderr(false);
        Node& node = scene.CreateNode("camera");
        node.localPosition = {0, 0, -10};
        camera = &node.AddComponent<Camera>(renderer);
        camera->orthographicSize = 3;
        camera->backgroundColor = {0, 0, 0, 0};
        world.SetCamera(camera);
    }

    // A square shape whose fill's red channel names it in the recorded calls.
    SpriteRenderer& Square(int id, Vec3 position, int sortingOrder = 0, Node* parent = nullptr) {
        Node& node = scene.CreateNode("sprite " + std::to_string(id), parent);
        node.localPosition = position;
        auto& sprite = node.AddComponent<SpriteRenderer>(world);
        sprite.SetSprite(Sprite::Shape(Color::Rgb(id, 0, 0)));
        sprite.sortingOrder = sortingOrder;
        return sprite;
    }

    std::vector<int> DrawnIds() {
        renderer.calls.clear();
        world.Draw();
        std::vector<int> ids;
        for (const auto& call : renderer.calls)
            if (call.kind == "rect" || call.kind == "rounded")
                ids.push_back(static_cast<int>(std::lround(call.color.r * 255)));
        return ids;
    }

    test::RecordingRenderer renderer;
    Log log;
    TextureCache textures{renderer, log};
    // The world renderer outlives the scene here, as the game's does.
    WorldRenderer world{renderer, textures};
    Scene scene;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(WorldRendererTest, FartherSpritesDrawFirstThenSortingOrderThenCreationOrder) {
    Square(1, {0, 0, 0}, 5);   // lower board, drawn on top of its own board only
    Square(2, {0, 0, -1}, 0);  // higher board: nearer the viewer, covers board 0
    Square(3, {0, 0, 0}, 0);
    Square(4, {0, 0, 0}, 0);    // same z and order as 3: creation order
    Square(5, {0, 0, 2}, 100);  // farthest, whatever its order
    Square(6, {0, 0, -1}, -3);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{5, 3, 4, 1, 6, 2}));
}

TEST_F(WorldRendererTest, ChildSpritesFollowTheirNodesWorldPositionAndScale) {
    Node& tile = scene.CreateNode("tile");
    tile.localPosition = {1, 1, -2};
    tile.localScale = {2, 2, 1};
    SpriteRenderer& face = Square(7, {0.5f, 0, 0}, 0, &tile);
    face.size = {0.5f, 0.25f};
    face.SetSprite(Sprite::Shape(Color::Rgb(7, 0, 0), 0.2f));
    face.color = {1, 1, 1, 0.5f};

    renderer.calls.clear();
    world.Draw();
    ASSERT_EQ(renderer.calls.size(), 1u);
    const auto& call = renderer.calls[0];
    // Centre at world (2, 1): pixel (600, 200); 0.5x0.25 units scaled by 2 is 100x50 pixels.
    EXPECT_EQ(call.kind, "rounded");
    EXPECT_EQ(call.rect, (Rect{550, 175, 100, 50}));
    EXPECT_FLOAT_EQ(call.size, 10) << "radius is the fraction of the shorter side";
    EXPECT_FLOAT_EQ(call.color.a, 0.5f) << "the tint multiplies the fill";
}

TEST_F(WorldRendererTest, PicturesKeepTheirAspectWhenAskedAndTurnWithTheirNode) {
    Node& node = scene.CreateNode("picture");
    node.localEulerAngles.z = 30;  // anticlockwise in the world
    auto& picture = node.AddComponent<SpriteRenderer>(world);
    picture.SetSprite(Sprite::Emoji("\U0001F34E"));
    picture.preserveAspect = true;
    picture.color = {0.5f, 0.5f, 0.5f, 1};

    renderer.calls.clear();
    world.Draw();
    ASSERT_EQ(renderer.calls.size(), 1u);
    const auto& call = renderer.calls[0];
    EXPECT_EQ(call.kind, "texture");
    // The recording renderer's pictures are 136x128: fitted into 100x100 pixels.
    EXPECT_NEAR(call.rect.w, 100, 1e-3);
    EXPECT_NEAR(call.rect.h, 100 * 128.0f / 136.0f, 1e-3);
    EXPECT_NEAR(call.rect.Center().x, 400, 1e-3);
    EXPECT_NEAR(call.rect.Center().y, 300, 1e-3);
    EXPECT_NEAR(call.rotation, -30, 1e-3) << "clockwise on screen";
    EXPECT_EQ(call.color, picture.color);
}

TEST_F(WorldRendererTest, InactiveDisabledDestroyedAndClearSpritesAreNotDrawn) {
    Node& parent = scene.CreateNode("board");
    Square(1, {0, 0, 0}, 0, &parent);
    Square(2, {0, 0, 0}).enabled = false;
    SpriteRenderer& gone = Square(3, {0, 0, 0});
    Square(4, {0, 0, 0}).color.a = 0;
    Square(5, {0, 0, 0}).SetSprite(Sprite::File("missing.png"));
    Square(6, {0, 0, 0});
    parent.SetActive(false);
    scene.Destroy(gone.GetNode());
    EXPECT_EQ(DrawnIds(), (std::vector<int>{6}));
    EXPECT_EQ(world.SpriteCount(), 5u);

    parent.SetActive(true);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 6}));
}

TEST_F(WorldRendererTest, SpritesWhollyOutsideTheViewAreCulled) {
    Square(1, {0, 0, 0});
    Square(2, {4.5f, 0, 0});   // its left edge touches the right edge of the view
    Square(3, {4.45f, 0, 0});  // left edge at 3.95: a sliver is visible
    Square(4, {0, -3.6f, 0});  // top edge at -3.1, below the view
    Square(5, {-3.9f, 2.9f, 0});
    Square(6, {0, 0, 0}).GetNode().localPosition.x = -100;
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(world.DrawnCount(), 3u);
}

// A scrolled board drawn only inside its band: its sprites are clipped there and those wholly
// outside it skipped; the rest of the world draws whole.
TEST_F(WorldRendererTest, AClippedSubtreeDrawsOnlyInsideItsAreaAndTheRestDrawsWhole) {
    Node& board = scene.CreateNode("board");
    Square(1, {0, 0, 0}, 0, &board);
    Square(2, {0, 0, 0}, 0, &Square(3, {0, 2.5f, 0}, 0, &board).GetNode());  // above the area
    Square(4, {0, 2.5f, 0});                                                 // not on the board
    world.ClipSubtree(&board, Rect{-2, -1, 4, 2});
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 4}));
    // 100 pixels a unit about the middle of 800x600, y down.
    ASSERT_EQ(renderer.calls.size(), 2u);
    EXPECT_EQ(renderer.calls[0].clip, (Rect{200, 200, 400, 200}));
    EXPECT_FALSE(renderer.calls[1].clip) << "the clip is reset for what is not on the board";

    world.ClipSubtree(&board, std::nullopt);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 3, 2, 4}));
    for (const auto& call : renderer.calls) EXPECT_FALSE(call.clip);
}

TEST_F(WorldRendererTest, TheBackgroundFillsTheScreenFirstAndNothingDrawsWithoutACamera) {
    camera->backgroundColor = Color::Rgb(200, 220, 255);
    Square(1, {0, 0, 0});
    renderer.calls.clear();
    world.Draw();
    ASSERT_EQ(renderer.calls.size(), 2u);
    EXPECT_EQ(renderer.calls[0].rect, (Rect{0, 0, 800, 600}));
    EXPECT_EQ(renderer.calls[0].color, camera->backgroundColor);

    scene.Destroy(camera->GetNode());
    EXPECT_EQ(world.GetCamera(), nullptr);
    EXPECT_TRUE(DrawnIds().empty());
}

TEST_F(WorldRendererTest, NamedPicturesAreMadeOnceThroughTheTextureCache) {
    Node& node = scene.CreateNode("picture");
    auto& picture = node.AddComponent<SpriteRenderer>(world);
    picture.SetSprite(Sprite::Emoji("\U0001F34E"));
    const TextureId apple = world.TextureOf(picture);
    ASSERT_TRUE(apple);
    world.Draw();
    world.Draw();
    EXPECT_EQ(world.TextureOf(picture), apple);
    EXPECT_EQ(textures.Emoji("\U0001F34E"), apple) << "shared with the UI";

    picture.SetSprite(Sprite::Emoji("\U0001F347"));
    EXPECT_NE(world.TextureOf(picture), apple);
    picture.SetSprite(Sprite::Shape({1, 1, 1, 1}));
    EXPECT_FALSE(world.TextureOf(picture));
}

TEST(WorldRendererLifetime, SpritesOutliveTheirWorldAndTheWorldOutlivesItsSprites) {
    test::RecordingRenderer renderer;
    Log log;
    log.SetEchoToStderr(false);
    TextureCache textures{renderer, log};
    Scene scene;
    auto world = std::make_unique<WorldRenderer>(renderer, textures);
    Node& a = scene.CreateNode("a");
    a.AddComponent<SpriteRenderer>(*world);
    Node& b = scene.CreateNode("b");
    b.AddComponent<SpriteRenderer>(*world);
    scene.Destroy(a);
    EXPECT_EQ(world->SpriteCount(), 1u);
    world.reset();
    scene.Destroy(b);  // must not reach the world that is gone
    EXPECT_EQ(scene.NodeCount(), 0u);
}
