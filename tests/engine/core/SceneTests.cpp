/*
 * Checks the lifetime rules of a scene's nodes and components: ids and Refs read dead once a node
 * is destroyed, children go before parents, and a component may destroy nodes from its own
 * callbacks or destructor. Destroy ends a node logically, while CollectGarbage is the point after
 * which its memory must no longer be used. Other tests cover update order and what reparenting
 * does to positions.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"

using namespace engine;

namespace {
struct Counter : Component {
    std::vector<std::string>* trace;
    std::string name;
    Counter(std::vector<std::string>* t, std::string n) : trace(t), name(std::move(n)) {}
    void Awake() override { trace->push_back("awake " + name); }
    void Start() override { trace->push_back("start " + name); }
    void Update() override { trace->push_back("update " + name); }
    void OnDestroy() override { trace->push_back("destroy " + name); }
};

struct SelfDestroying : Component {
    bool ranAfter = false;
    void Awake() override {
        GetScene().Destroy(GetNode());
        ranAfter = true;  // the component's memory must still be there
    }
};
}  // namespace

TEST(Scene, HandlesOfDestroyedNodesReadDeadEvenWhenTheSlotIsReused) {
    Scene scene;
    Node& a = scene.CreateNode("a");
    const NodeId id = a.Id();
    scene.Destroy(a);
    EXPECT_FALSE(scene.IsAlive(id));
    Node& b = scene.CreateNode("b");
    // The new node takes over the same index, so the index alone cannot identify a node and the
    // old id must differ in another part.
    EXPECT_EQ(b.Id().index, id.index);
    EXPECT_FALSE(scene.IsAlive(id));
    EXPECT_TRUE(scene.IsAlive(b.Id()));
}

TEST(Scene, ComponentsUpdateInCreationOrderAndSkipInactiveSubtrees) {
    std::vector<std::string> trace;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    Node& parent = scene.CreateNode("parent");
    Node& child = scene.CreateNode("child", &parent);
    // The child gets its component before the parent does, so creation order differs from tree
    // order and the trace shows which one counts.
    child.AddComponent<Counter>(&trace, "first");
    parent.AddComponent<Counter>(&trace, "second");
    // This pass runs both pending Start calls before the first Update. The second pass adds
    // nothing, because the inactive parent also silences the child, whose own flag stays true.
    scene.UpdateComponents();
    parent.SetActive(false);
    scene.UpdateComponents();
    EXPECT_EQ(trace, (std::vector<std::string>{"awake first", "awake second", "start first",
                                               "start second", "update first", "update second"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
}

TEST(Scene, DestroyingANodeDestroysItsSubtreeChildrenFirst) {
    std::vector<std::string> trace;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    Node& parent = scene.CreateNode("parent");
    parent.AddComponent<Counter>(&trace, "p");
    Node& child = scene.CreateNode("child", &parent);
    child.AddComponent<Counter>(&trace, "c");
    // The id is copied now because the child reference must not be used once its parent is
    // destroyed.
    const NodeId childId = child.Id();
    trace.clear();
    scene.Destroy(parent);
    EXPECT_EQ(trace, (std::vector<std::string>{"destroy c", "destroy p"}));
    EXPECT_FALSE(scene.IsAlive(childId));
    EXPECT_TRUE(scene.Roots().empty());
}

TEST(Scene, AComponentMayDestroyItsOwnNodeDuringItsCreationStep) {
    Scene scene;
    Node& node = scene.CreateNode("n");
    const NodeId id = node.Id();
    // Awake runs inside AddComponent, so the returned reference is to a component whose node is
    // already dead. It stays readable until CollectGarbage.
    auto& c = node.AddComponent<SelfDestroying>();
    EXPECT_TRUE(c.ranAfter);
    EXPECT_FALSE(scene.IsAlive(id));
    scene.CollectGarbage();
    EXPECT_EQ(scene.NodeCount(), 0u);
}

TEST(Scene, ReparentingKeepsLocalOrWorldValues) {
    Scene scene;
    Node& holder = scene.CreateNode("holder");
    holder.localPosition = {10, 0, 0};
    holder.localScale = {2, 2, 1};
    Node& item = scene.CreateNode("item");
    item.localPosition = {4, 2, 0};

    // Keeping the world position means undoing the holder's transform: x becomes (4 - 10) / 2 = -3
    // and the scale 1 / 2 = 0.5.
    item.SetParent(&holder, /*worldPositionStays=*/true);
    EXPECT_NEAR(item.WorldPosition().x, 4, 1e-5);
    EXPECT_NEAR(item.localPosition.x, -3, 1e-5);
    EXPECT_NEAR(item.localScale.x, 0.5, 1e-5);

    // Here the local values stay, so the world x jumps from 4 to -3.
    item.SetParent(nullptr, /*worldPositionStays=*/false);
    EXPECT_NEAR(item.localPosition.x, -3, 1e-5);
    EXPECT_NEAR(item.WorldPosition().x, -3, 1e-5);
}

TEST(Scene, RefReadsNullAfterTheNodeDies) {
    std::vector<std::string> trace;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    Node& node = scene.CreateNode("n");
    Ref<Counter> ref = &node.AddComponent<Counter>(&trace, "x");
    EXPECT_TRUE(ref);
    scene.Destroy(node);
    EXPECT_FALSE(ref);
}

namespace {
// Owns another node and destroys it from its destructor, as a component dropping an owned
// handle does.
struct OwnsANode : Component {
    Node* owned = nullptr;
    ~OwnsANode() override {
        // Runs while the scene is tearing the holder down, so the component must still be able to
        // reach its scene from its destructor.
        if (owned) GetScene().Destroy(*owned);
    }
};
}  // namespace

TEST(Scene, ADestructorThatDestroysAnotherNodeIsSafe) {
    Scene scene;
    Node& holder = scene.CreateNode("holder");
    Node& other = scene.CreateNode("other");
    const NodeId otherId = other.Id();
    holder.AddComponent<OwnsANode>().owned = &other;
    scene.Destroy(holder);
    // The other node may be destroyed as late as this call, when the holder's component is freed.
    // One call must still leave no node behind.
    scene.CollectGarbage();
    EXPECT_FALSE(scene.IsAlive(otherId));
    EXPECT_EQ(scene.NodeCount(), 0u);
}
