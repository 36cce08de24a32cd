#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/WorldRenderer.h"

using namespace engine;
using engine::testing::Picture;
using engine::testing::Pixel;

namespace {

// How a board tile is put together from sprites: all offsets and sizes in tile widths.
struct TileLook {
    Color softShadow{0.18f, 0.12f, 0.08f, 0.12f};
    Vec2 softShadowSize{1.04f, 1.04f};
    Vec3 softShadowOffset{0.05f, -0.09f};
    Color shadow{0.18f, 0.12f, 0.08f, 0.26f};
    Vec2 shadowSize{0.96f, 0.96f};
    Vec3 shadowOffset{0.04f, -0.08f};
    Color edge = Color::Rgb(226, 199, 150);
    Vec3 edgeOffset{0, -0.07f};
    Color face = Color::Rgb(255, 248, 231);
    Vec2 faceSize{0.94f, 0.94f};
    Vec3 faceOffset{0, 0.02f};
    float cornerRadius = 0.16f;
    float pictureSize = 0.76f;
    Color lockColor{0.64f, 0.61f, 0.60f, 1};
};

constexpr int kTileLayer = 8;

// A 720x480 offscreen window seen by a camera of size 2: 120 pixels a tile, the view six tiles
// wide and four high.
class TileLookTest : public engine::testing::OffscreenRenderer {
  protected:
    void SetUp() override {
        setenv("XDG_RUNTIME_DIR", ::testing::TempDir().c_str(), 0);
        log.SetEchoToStderr(false);
        platform = SdlPlatform::Create({"Tiles", 720, 480, true}, log);
        ASSERT_NE(platform, nullptr);
        textures = std::make_unique<UITextures>(renderer(), log);
        world = std::make_unique<WorldRenderer>(renderer(), *textures);
        Node& node = scene.CreateNode("camera");
        node.localPosition = {0, 0, -10};
        camera = &node.AddComponent<Camera>(renderer());
        camera->orthographicSize = 2;
        camera->backgroundColor = Color::Rgb(206, 232, 246);
        world->SetCamera(camera);
    }

    void TearDown() override { scene.Clear(); }

    SpriteRenderer& Part(Node& tile, const char* name, Sprite sprite, Vec2 size, Vec3 offset,
                         int order) {
        Node& node = scene.CreateNode(name, &tile);
        node.localPosition = offset;
        auto& part = node.AddComponent<SpriteRenderer>(*world);
        part.SetSprite(std::move(sprite));
        part.size = size;
        part.sortingOrder = order;
        return part;
    }

    Node& Tile(Vec3 position, const char* emoji, bool locked) {
        const TileLook& k = look;
        Node& tile = scene.CreateNode(emoji);
        tile.localPosition = position;
        Part(tile, "soft shadow", Sprite::Shape(k.softShadow, k.cornerRadius), k.softShadowSize,
             k.softShadowOffset, 0);
        Part(tile, "shadow", Sprite::Shape(k.shadow, k.cornerRadius), k.shadowSize, k.shadowOffset,
             1);
        auto& edge =
            Part(tile, "edge", Sprite::Shape(k.edge, k.cornerRadius), k.faceSize, k.edgeOffset, 2);
        auto& face =
            Part(tile, "face", Sprite::Shape(k.face, k.cornerRadius), k.faceSize, k.faceOffset, 3);
        auto& picture = Part(tile, "picture", Sprite::Emoji(emoji), {k.pictureSize, k.pictureSize},
                             k.faceOffset, 4);
        picture.preserveAspect = true;
        if (locked)
            for (SpriteRenderer* part : {&edge, &face, &picture}) part->color = k.lockColor;
        tile.AddComponent<BoxCollider2D>(physics).layer = kTileLayer;
        return tile;
    }

    Pixel At(const Picture& p, Vec2 point) const {
        const Vec2 s = camera->WorldToScreen({point.x, point.y, 0});
        return p.At(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    static int Brightness(Pixel p) { return p.r + p.g + p.b; }

    TileLook look;
    std::unique_ptr<UITextures> textures;
    std::unique_ptr<WorldRenderer> world;
    Physics2D physics;
    Scene scene;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(TileLookTest, ARowOfTilesShowsFaceEdgeShadowAndADarkerCoveredTile) {
    // The lower board: the left two lie under the upper tile, the right two are free.
    const char* pictures[] = {"\U0001F34E", "\U0001F347", "\U0001F34B", "\U0001F352"};
    for (int i = 0; i < 4; ++i) Tile({-1.5f + static_cast<float>(i), -0.6f, 0}, pictures[i], i < 2);
    Node& upper = Tile({-1.0f, -0.1f, -1}, "\U0001F351", false);

    renderer().BeginFrame({0, 0, 0, 1});
    world->Draw();
    const Picture p = Shoot("tile-row");

    const Pixel background = At(p, {0, 1.7f});
    EXPECT_TRUE(background.Near({206, 232, 246}));
    // The free tile's face is cream near its corner, away from the picture.
    const Vec2 free{1.5f, -0.6f + look.faceOffset.y};
    const Pixel face = At(p, {free.x - 0.4f, free.y + 0.4f});
    EXPECT_TRUE(face.Near({255, 248, 231}, 4)) << face.r << "," << face.g << "," << face.b;
    // Below the face, the thickness edge: darker cream.
    const Pixel edge = At(p, {free.x, free.y - look.faceSize.y / 2 - 0.03f});
    EXPECT_LT(Brightness(edge), Brightness(face) - 60);
    EXPECT_GT(edge.r, edge.b + 40) << "a warm edge, not grey";
    // Down and to the right of the tile, the shadow falls on the background.
    const Pixel shadow = At(p, {free.x + 0.49f, free.y - 0.5f});
    EXPECT_LT(Brightness(shadow), Brightness(background) - 20);
    // A covered tile's face shows clearly darker than a free one's.
    const Pixel covered = At(p, {-1.5f - 0.4f, -0.6f + look.faceOffset.y - 0.4f});
    EXPECT_LT(Brightness(covered), Brightness(face) - 150);
    // The upper tile covers where the two overlap, and draws its own picture.
    const Pixel upperFace = At(p, {-1.0f - 0.4f, -0.1f + look.faceOffset.y + 0.4f});
    EXPECT_TRUE(upperFace.Near({255, 248, 231}, 4));
    int colourful = 0;
    for (float dx = -0.2f; dx <= 0.2f; dx += 0.05f)
        if (At(p, {-1.0f + dx, -0.1f + look.faceOffset.y}).Spread() > 80) ++colourful;
    EXPECT_GT(colourful, 3);

    // A tap where the upper tile overlaps a lower one finds the upper tile.
    const Vec2 tap = camera->WorldToScreen({-1.3f, -0.4f, 0});
    BoxCollider2D* hit = physics.OverlapPoint(camera->ScreenToWorld(tap), 1u << kTileLayer);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->GetNode(), &upper);
}
