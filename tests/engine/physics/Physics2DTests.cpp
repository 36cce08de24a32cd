/*
 * Checks point queries on box colliders: which one is in front, which are skipped, and how node
 * transforms shape the box. Colliders register with a Physics2D when they are added to a node, and
 * queries then look through those registered. A smaller z is nearer, and the tests place boxes so
 * that the nearest one is often not the right answer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {

class Physics2DTest : public ::testing::Test {
  protected:
    BoxCollider2D& Box(const std::string& name, Vec3 position, int layer = 0) {
        Node& node = scene.CreateNode(name);
        node.localPosition = position;
        auto& box = node.AddComponent<BoxCollider2D>(physics);
        box.layer = layer;
        return box;
    }

    static std::string NameOf(const BoxCollider2D* box) {
        return box ? box->GetNode().Name() : "none";
    }

    // Declared before the scene, so the scene and its colliders are destroyed first. The lifetime
    // test at the end covers the opposite order.
    Physics2D physics;
    Scene scene;
};

}  // namespace

TEST_F(Physics2DTest, TheNearestColliderUnderThePointWinsAmongStackedTiles) {
    Box("board0", {0, 0, 0});
    Box("board2", {0.4f, 0.4f, -2});
    Box("board1", {0.5f, 0, -1});
    Box("aside", {3, 0, -5});

    // A box is 1 by 1 around its node by default, so board2 covers -0.1 to 0.9 on both axes. The
    // box named aside is nearest of all but not under the point.
    EXPECT_EQ(NameOf(physics.OverlapPoint({0.2f, 0.2f})), "board2");
    EXPECT_EQ(NameOf(physics.OverlapPoint({0.5f, -0.3f})), "board1") << "board2 ends at y -0.1";
    EXPECT_EQ(NameOf(physics.OverlapPoint({-0.45f, -0.45f})), "board0");
    EXPECT_EQ(NameOf(physics.OverlapPoint({1.5f, 1.5f})), "none");

    std::vector<BoxCollider2D*> all;
    EXPECT_EQ(physics.OverlapPointAll({0.2f, 0.2f}, Physics2D::kAllLayers, all), 3u);
    std::vector<std::string> names;
    for (auto* box : all) names.push_back(NameOf(box));
    // The full list runs from nearest to farthest, which is neither creation order nor its
    // reverse.
    EXPECT_EQ(names, (std::vector<std::string>{"board2", "board1", "board0"}));
}

TEST_F(Physics2DTest, EqualDepthGoesToTheLaterCreated) {
    Box("first", {0, 0, -1});
    Box("second", {0.2f, 0, -1});
    Box("farther", {0, 0, 0});
    // All three boxes cover this point; the first two share z -1, so creation order decides.
    EXPECT_EQ(NameOf(physics.OverlapPoint({0.1f, 0})), "second");
}

TEST_F(Physics2DTest, LayerMaskInactiveNodesAndDisabledCollidersAreSkipped) {
    Box("tile", {0, 0, 0}, 8);
    BoxCollider2D& hidden = Box("hidden", {0, 0, -1}, 8);
    BoxCollider2D& disabled = Box("disabled", {0, 0, -2}, 8);
    BoxCollider2D& ui = Box("ui", {0, 0, -3}, 5);
    // A 32-bit mask has no bit for layer 40. Its layer bit is therefore 0, and it loses to the box
    // behind it even when the mask holds all layers.
    BoxCollider2D& odd = Box("odd layer", {0, 0, -4}, 40);
    hidden.GetNode().SetActive(false);
    disabled.enabled = false;

    EXPECT_EQ(NameOf(physics.OverlapPoint({0, 0}, 1u << 8)), "tile");
    EXPECT_EQ(NameOf(physics.OverlapPoint({0, 0}, 1u << 5)), "ui");
    EXPECT_EQ(NameOf(physics.OverlapPoint({0, 0}, 1u << 3)), "none");
    EXPECT_EQ(NameOf(physics.OverlapPoint({0, 0})), "ui") << "a layer beyond 31 matches nothing";
    EXPECT_EQ(odd.LayerBit(), 0u);

    scene.Destroy(ui.GetNode());
    EXPECT_EQ(NameOf(physics.OverlapPoint({0, 0})), "tile");
    // Of the five boxes only the destroyed one is gone; inactive and disabled ones stay registered
    // and are merely passed over.
    EXPECT_EQ(physics.ColliderCount(), 4u);
}

TEST_F(Physics2DTest, BoxesFollowSizeOffsetAndTheNodesWorldTransform) {
    Node& board = scene.CreateNode("board");
    board.localPosition = {10, 0, -1};
    board.localScale = {2, 2, 1};
    Node& tile = scene.CreateNode("tile", &board);
    tile.localPosition = {1, 0, 0};
    tile.localEulerAngles.z = 90;
    auto& box = tile.AddComponent<BoxCollider2D>(physics);
    box.size = {1, 0.5f};
    box.offset = {0.25f, 0};
    // World centre: (10 + 2*1, 0) shifted by the turned offset (0, 0.5); the box is 1 wide and
    // 2 tall in the world once turned and doubled.
    EXPECT_TRUE(box.Contains({12, 0.5f}));
    // The box spans x 11.5 to 12.5 and y -0.5 to 1.5, so this point lies just inside a corner and
    // the next two just outside an edge.
    EXPECT_TRUE(box.Contains({12.45f, 1.45f}));
    EXPECT_FALSE(box.Contains({12.6f, 0.5f}));
    EXPECT_FALSE(box.Contains({12, 1.6f}));
    EXPECT_EQ(physics.OverlapPoint({12, -0.45f}), &box);

    // With no width, the transform cannot be inverted. The point tested lies on the line the box
    // has shrunk to, and still does not count.
    board.localScale = {0, 2, 1};
    EXPECT_FALSE(box.Contains({10, 0})) << "a flattened box covers nothing";
}

TEST(Physics2DLifetime, CollidersOutliveTheirPhysicsAndThePhysicsOutlivesItsColliders) {
    Scene scene;
    auto physics = std::make_unique<Physics2D>();
    Node& a = scene.CreateNode("a");
    a.AddComponent<BoxCollider2D>(*physics);
    Node& b = scene.CreateNode("b");
    b.AddComponent<BoxCollider2D>(*physics);
    // The physics must forget this collider, or the next query would reach into a destroyed node.
    scene.Destroy(a);
    EXPECT_EQ(physics->OverlapPoint({0, 0}), b.GetComponent<BoxCollider2D>());
    physics.reset();
    // The collider's physics no longer exists here, so its removal must not call back into it.
    scene.Destroy(b);
    EXPECT_EQ(scene.NodeCount(), 0u);
}
