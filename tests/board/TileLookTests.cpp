#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameObjectManager.h"
#include "board/Tile.h"
#include "engine/data/Resources.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "scene/SceneSettings.h"

using namespace engine;
using engine::testing::Picture;
using engine::testing::Pixel;

namespace {

// The shipped scene settings' part named `name` of the tile look.
const tessera::TilePartLook& PartNamed(const tessera::TileLook& look, const std::string& name) {
    for (const tessera::TilePartLook& part : look.parts)
        if (part.name == name) return part;
    ADD_FAILURE() << "the tile look has no part " << name;
    static const tessera::TilePartLook none;
    return none;
}

Pixel Rgb(Color c) {
    auto byte = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

// Tiles as the game makes them from the shipped look, in a 720x480 offscreen window seen by a
// camera of size 2: 120 pixels a tile, the view six tiles wide and four high.
class TileLookTest : public engine::testing::OffscreenRenderer {
  protected:
    void SetUp() override {
        setenv("XDG_RUNTIME_DIR", ::testing::TempDir().c_str(), 0);
        log.SetEchoToStderr(false);
        platform = SdlPlatform::Create({"Tiles", 720, 480, true}, log);
        ASSERT_NE(platform, nullptr);
        textures = std::make_unique<TextureCache>(renderer(), log);
        world = std::make_unique<WorldRenderer>(renderer(), *textures);
        Node& node = scene.CreateNode("camera");
        node.localPosition = {0, 0, -10};
        camera = &node.AddComponent<Camera>(renderer());
        camera->orthographicSize = 2;
        camera->backgroundColor = Color::Rgb(206, 232, 246);
        world->SetCamera(camera);
    }

    void TearDown() override { scene.Clear(); }

    Node& Tile(Vec3 position, const char* emoji, bool locked) {
        tessera::Tile& tile =
            tessera::GameObjectManager::MakeTile(look, scene, nullptr, *world, physics);
        tile.GetNode().localPosition = position;
        tile.render->SetSprite(Sprite::Emoji(emoji));
        tile.SetisLock(locked);
        return tile.GetNode();
    }

    Pixel At(const Picture& p, Vec2 point) const {
        const Vec2 s = camera->WorldToScreen({point.x, point.y, 0});
        return p.At(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    static int Brightness(Pixel p) { return p.r + p.g + p.b; }

    Log settingsLog;
    Resources resources{TESSERA_ASSETS_DIR, settingsLog};
    const tessera::TileLook look = tessera::SceneSettings::Load(resources, settingsLog).tile;
    const tessera::TilePartLook& faceLook = PartNamed(look, "Face");
    std::unique_ptr<TextureCache> textures;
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
    const Vec2 free{1.5f, -0.6f + faceLook.offset.y};
    const Pixel face = At(p, {free.x - 0.4f, free.y + 0.4f});
    EXPECT_TRUE(face.Near(Rgb(faceLook.color), 4)) << face.r << "," << face.g << "," << face.b;
    // Below the face, the thickness edge: darker cream.
    const Pixel edge = At(p, {free.x, free.y - faceLook.size.y / 2 - 0.03f});
    EXPECT_LT(Brightness(edge), Brightness(face) - 60);
    EXPECT_GT(edge.r, edge.b + 40) << "a warm edge, not grey";
    // Down and to the right of the tile, the shadow falls on the background.
    const Pixel shadow = At(p, {free.x + 0.49f, free.y - 0.5f});
    EXPECT_LT(Brightness(shadow), Brightness(background) - 20);
    // A covered tile's face shows clearly darker than a free one's.
    const Pixel covered = At(p, {-1.5f - 0.4f, -0.6f + faceLook.offset.y - 0.4f});
    EXPECT_LT(Brightness(covered), Brightness(face) - 150);
    // The upper tile covers where the two overlap, and draws its own picture.
    const Pixel upperFace = At(p, {-1.0f - 0.4f, -0.1f + faceLook.offset.y + 0.4f});
    EXPECT_TRUE(upperFace.Near(Rgb(faceLook.color), 4));
    int colourful = 0;
    for (float dx = -0.2f; dx <= 0.2f; dx += 0.05f)
        if (At(p, {-1.0f + dx, -0.1f + faceLook.offset.y}).Spread() > 80) ++colourful;
    EXPECT_GT(colourful, 3);

    // A tap where the upper tile overlaps a lower one finds the upper tile.
    const Vec2 tap = camera->WorldToScreen({-1.3f, -0.4f, 0});
    BoxCollider2D* hit = physics.OverlapPoint(camera->ScreenToWorld(tap), 1u << look.layer);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->GetNode(), &upper);
}
