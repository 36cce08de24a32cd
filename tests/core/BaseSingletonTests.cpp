/*
 * Checks that the first component of a BaseSingleton class becomes its Instance, that a later one
 * removes its own node, and that Instance falls back to null when the holder or its scene goes.
 * The last test covers GameExtentions::RandomRotation, comparing it with a second generator of
 * equal seed.
 */
#include <gtest/gtest.h>

#include "core/BaseSingleton.h"
#include "core/GameExtentions.h"
#include "engine/core/Random.h"

using namespace tessera;

namespace {

// Counts how often the creation work after registration ran.
struct Registry : BaseSingleton<Registry> {
    // Static, so it is shared by all Registry components and outlives a scene; a test that reads
    // it sets it to zero first.
    static inline int setUps = 0;
    void Awake() override {
        // A false result means another instance already holds the place, so the creation work must
        // not run for this component.
        if (!RegisterSingleton()) return;
        ++setUps;
    }
};

struct OtherRegistry : BaseSingleton<OtherRegistry> {};

struct Sibling : engine::Component {};

}  // namespace

TEST(BaseSingleton, DuplicateDestroysItsWholeNodeAndKeepsTheFirst) {
    engine::Scene scene;
    Registry::setUps = 0;
    Registry& first = scene.CreateNode("first").AddComponent<Registry>();

    engine::Node& second = scene.CreateNode("second");
    engine::Node& child = scene.CreateNode("child", &second);
    second.AddComponent<Sibling>();
    // The ids are copied before the duplicate is added, because adding it destroys both nodes and
    // leaves these references dangling.
    const engine::NodeId secondId = second.Id(), childId = child.Id();
    second.AddComponent<Registry>();

    EXPECT_FALSE(scene.IsAlive(secondId));
    EXPECT_FALSE(scene.IsAlive(childId));
    EXPECT_EQ(Registry::Instance(), &first);
    EXPECT_EQ(Registry::setUps, 1);
}

TEST(BaseSingleton, AfterTheInstanceDiesANewComponentTakesOver) {
    engine::Scene scene;
    engine::Node& firstNode = scene.CreateNode("first");
    firstNode.AddComponent<Registry>();
    scene.Destroy(firstNode);
    EXPECT_EQ(Registry::Instance(), nullptr);

    Registry& next = scene.CreateNode("next").AddComponent<Registry>();
    EXPECT_EQ(Registry::Instance(), &next);
}

TEST(BaseSingleton, InstanceIsAbsentOnceItsSceneIsGoneAndClassesDoNotShareIt) {
    {
        engine::Scene scene;
        scene.CreateNode("registry").AddComponent<Registry>();
        EXPECT_NE(Registry::Instance(), nullptr);
        EXPECT_EQ(OtherRegistry::Instance(), nullptr);
        OtherRegistry& other = scene.CreateNode("other").AddComponent<OtherRegistry>();
        EXPECT_EQ(OtherRegistry::Instance(), &other);
    }
    EXPECT_EQ(Registry::Instance(), nullptr);
    EXPECT_EQ(OtherRegistry::Instance(), nullptr);
}

TEST(GameExtentions, RandomRotationSetsTheWorldRotationUnderATurnedParent) {
    engine::Scene scene;
    engine::Node& parent = scene.CreateNode("parent");
    parent.localEulerAngles.z = 30;
    Sibling& component = scene.CreateNode("child", &parent).AddComponent<Sibling>();

    // Equal seeds give equal sequences, so the first draw of same predicts the angle, provided
    // RandomRotation makes that very draw first.
    engine::Random random(7), same(7);
    GameExtentions::RandomRotation(component, random);
    const float expected = same.Range(0.0f, 360.0f);
    float world = component.GetNode().WorldRotationZ();
    // Brings a negative angle into the range of the draw: -90 becomes 270.
    if (world < 0) world += 360;
    EXPECT_NEAR(world, expected, 1e-3);
}
