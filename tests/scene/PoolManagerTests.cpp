/*
 * Checks how the pool manager builds, hands out, takes back and forgets instances. The fixture's
 * prefab counts its builds, Idle lists what waits in the pool and CreatedCount gives the tracked
 * live instances; together they tell a reused instance from a new one. The manager's node stands
 * at x = 100 and a piece at local x = 5, so a change of parent shows in the positions. The last
 * test uses the facade with no manager at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scene/PoolExtention.h"
#include "scene/PoolManager.h"

using namespace tessera;

namespace {

struct Piece : engine::Component {};

class Pools : public ::testing::Test {
  protected:
    Pools() {
        log.SetEchoToStderr(false);
        engine::Node& node = scene.CreateNode("pools");
        node.localPosition = {100, 0, 0};
        manager = &node.AddComponent<PoolManager>(log);
    }

    // Idle entries of the piece pool that are still alive, oldest first.
    std::vector<Piece*> Idle() const {
        // Pool entries are references that test false once their node is destroyed, so dead ones
        // are left out. The cast holds because the pool is matched by prefab, and this prefab
        // builds only Piece.
        std::vector<Piece*> out;
        for (const auto& pool : manager->PoolDictionaries())
            if (pool.prefab == &piece)
                for (const auto& ref : pool.idle)
                    if (ref) out.push_back(static_cast<Piece*>(ref.Get()));
        return out;
    }

    engine::Log log;  // outlives the scene, which holds the manager
    engine::Scene scene;
    PoolManager* manager = nullptr;
    int built = 0;
    Prefab<Piece> piece{"Piece", [this](engine::Scene& s, engine::Node* parent) -> Piece& {
                            // Counts real builds only: a Create that reuses an idle instance
                            // leaves the number alone.
                            ++built;
                            engine::Node& node = s.CreateNode("Piece", parent);
                            node.localPosition = {5, 0, 0};
                            return node.AddComponent<Piece>();
                        }};
};

}  // namespace

TEST_F(Pools, RegisteringMakesHiddenInstancesUnderTheManagerKeepingLocalValues) {
    manager->AddPool(&piece, 2, false);
    ASSERT_EQ(built, 2);
    for (Piece* p : Idle()) {
        EXPECT_EQ(p->GetNode().Parent(), &manager->GetNode());
        EXPECT_FALSE(p->GetNode().ActiveSelf());
        // The local 5 is kept as it is, which puts the hidden piece at world x = 105.
        EXPECT_EQ(p->GetNode().localPosition.x, 5);
    }
    EXPECT_EQ(manager->CreatedCount(), 0);
}

TEST_F(Pools, AmountZeroRegistersWithoutBuildingAndThePoolGrowsToTheMostEverLive) {
    manager->AddPool(&piece, 0, false);
    EXPECT_EQ(built, 0);
    std::vector<Piece*> live;
    for (int i = 0; i < 3; ++i) live.push_back(manager->Create(&piece));
    EXPECT_EQ(built, 3);
    EXPECT_EQ(manager->CreatedCount(), 3);
    for (Piece* p : live) manager->GCObject(p, false);
    // The three returned instances cover these three calls, so built stays at 3; a fourth live one
    // would need a new build.
    for (int i = 0; i < 3; ++i) live[static_cast<size_t>(i)] = manager->Create(&piece);
    EXPECT_EQ(built, 3);
    EXPECT_TRUE(live[0]->GetNode().ActiveSelf());
}

TEST_F(Pools, IdleInstancesAreTakenOldestReturnedFirst) {
    manager->AddPool(&piece, 0, false);
    Piece* a = manager->Create(&piece);
    Piece* b = manager->Create(&piece);
    manager->GCObject(b, false);
    manager->GCObject(a, false);
    // The pool is a queue: b came back first and leaves first, although a was created earlier.
    EXPECT_EQ(manager->Create(&piece), b);
    EXPECT_EQ(manager->Create(&piece), a);
}

TEST_F(Pools, ReturningTwiceLeavesTheInstanceInThePoolOnce) {
    manager->AddPool(&piece, 0, false);
    Piece* a = manager->Create(&piece);
    manager->GCObject(a, false);
    // A second entry would let two later calls to Create hand out the same instance.
    manager->GCObject(a, false);
    EXPECT_EQ(Idle(), std::vector<Piece*>{a});
    EXPECT_EQ(manager->CreatedCount(), 0);
}

TEST_F(Pools, AnIdleInstanceDestroyedElsewhereIsSkipped) {
    manager->AddPool(&piece, 2, false);
    std::vector<Piece*> idle = Idle();
    // The oldest entry stays in the pool but is dead, so Create has to pass over it and take
    // idle[1].
    scene.Destroy(idle[0]->GetNode());
    Piece* taken = manager->Create(&piece);
    EXPECT_EQ(taken, idle[1]);
    EXPECT_EQ(built, 2);
    // No idle instance is left, so this one is built.
    EXPECT_NE(manager->Create(&piece), nullptr);
    EXPECT_EQ(built, 3);
}

TEST_F(Pools, ReturnAllGivenALiveInstanceReturnsEveryInstanceOfItsPrefab) {
    manager->AddPool(&piece, 0, false);
    Prefab<Piece> other{"Other", [](engine::Scene& s, engine::Node* parent) -> Piece& {
                            return s.CreateNode("Other", parent).AddComponent<Piece>();
                        }};
    manager->AddPool(&other, 0, false);
    Piece* a = manager->Create(&piece);
    Piece* b = manager->Create(&piece);
    Piece* c = manager->Create(&piece);
    Piece* stranger = manager->Create(&other);

    // Here b only names the prefab: a and c go back too, in order of creation, and the stranger
    // stays live.
    manager->GCAllObject(b);
    EXPECT_EQ(Idle(), (std::vector<Piece*>{a, b, c}));
    EXPECT_EQ(manager->CreatedCount(), 1);
    EXPECT_TRUE(stranger->GetNode().ActiveSelf());

    PoolManager::GCAll();
    EXPECT_EQ(manager->CreatedCount(), 0);
    EXPECT_FALSE(stranger->GetNode().ActiveSelf());
}

TEST_F(Pools, WithoutAPoolEachCreateIsANewUntrackedInstance) {
    Piece* a = manager->Create(&piece);
    Piece* b = manager->Create(&piece);
    EXPECT_NE(a, b);
    EXPECT_EQ(manager->CreatedCount(), 0);
    // The manager has no record of this instance, so the return neither hides it nor puts it under
    // the manager.
    manager->GCObject(a, false);
    EXPECT_TRUE(a->GetNode().ActiveSelf());
    EXPECT_EQ(a->GetNode().Parent(), nullptr);
}

TEST_F(Pools, MissingAndDuplicatePrefabsAreLoggedAndChangeNothing) {
    const Prefab<Piece> empty{"Empty", {}};
    manager->AddPool(&piece, 1, false);
    // The repeated registration is dropped whole: its amount is not added, so built ends at 1 and
    // not 4.
    manager->AddPool(&piece, 3, false);
    // The cast gives the null pointer a prefab type, which a bare nullptr does not carry.
    manager->AddPool(static_cast<const Prefab<Piece>*>(nullptr), 1, false);
    manager->AddPool(&empty, 1, false);
    EXPECT_EQ(manager->Create(static_cast<const Prefab<Piece>*>(nullptr)), nullptr);
    EXPECT_EQ(manager->Create(&empty), nullptr);

    EXPECT_EQ(log.TakeRecent(), (std::vector<std::string>{
                                    "[warning] Pool: Piece Exist!",
                                    "[error] Object: null null! Add false",
                                    "[error] Object: Empty null! Add false",
                                    "[error] Object: null null! Create False",
                                    "[error] Object: Empty null! Create False",
                                }));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(manager->PoolDictionaries().size(), 1u);
}

TEST_F(Pools, RemovingAPoolDestroysItsIdleInstancesAndDiscardsLaterReturns) {
    manager->AddPool(&piece, 2, false);
    Piece* live = manager->Create(&piece);
    // The id is taken now because the last return destroys the node, after which live must not be
    // used.
    const engine::NodeId liveId = live->GetNode().Id();
    const size_t nodesBefore = scene.NodeCount();

    // A live instance is enough to find the pool. Of the two built, the idle one is destroyed,
    // which makes one node less, and the live one stays counted.
    manager->RemovePool(live);
    EXPECT_EQ(scene.NodeCount(), nodesBefore - 1);
    EXPECT_TRUE(manager->PoolDictionaries().empty());
    EXPECT_EQ(manager->CreatedCount(), 1);

    // With its pool gone there is nowhere to keep the instance, so returning it destroys it.
    manager->GCObject(live, false);
    EXPECT_FALSE(scene.IsAlive(liveId));
    EXPECT_EQ(manager->CreatedCount(), 0);
}

TEST_F(Pools, ClearingForgetsEveryPoolAndKeepsLiveInstancesTracked) {
    manager->AddPool(&piece, 3, false);
    Piece* live = manager->Create(&piece);
    PoolManager::ClearPools(false);
    EXPECT_TRUE(manager->PoolDictionaries().empty());
    // Three pieces and the manager made four nodes; clearing destroyed the two idle pieces.
    EXPECT_EQ(scene.NodeCount(), 2u);  // the manager and the live instance
    EXPECT_EQ(manager->CreatedCount(), 1);
    EXPECT_TRUE(live->GetNode().ActiveSelf());
}

TEST_F(Pools, ALiveInstanceDestroyedElsewhereIsNoLongerCounted) {
    manager->AddPool(&piece, 0, false);
    Piece* a = manager->Create(&piece);
    manager->Create(&piece);
    scene.Destroy(a->GetNode());
    EXPECT_EQ(manager->CreatedCount(), 1);
    // Returning everything must skip the destroyed piece, so one instance ends up idle.
    PoolManager::GCAll();
    EXPECT_EQ(Idle().size(), 1u);
}

TEST_F(Pools, FacadeTakesActiveInstancesToTheirParentKeepingWorldPosition) {
    PoolExtention::AddPool(&piece, 1);
    engine::Node& holder = scene.CreateNode("holder");
    holder.localPosition = {10, 0, 0};

    Piece* atRoot = PoolExtention::Create(&piece);
    EXPECT_EQ(atRoot->GetNode().Parent(), nullptr);
    // Leaving the manager for the root keeps the world position, 100 + 5, so the local x becomes
    // 105.
    EXPECT_NEAR(atRoot->GetNode().WorldPosition().x, 105, 1e-4);

    Piece* held = PoolExtention::Create(&piece, &holder);
    EXPECT_EQ(held->GetNode().Parent(), &holder);
    EXPECT_TRUE(held->GetNode().ActiveInHierarchy());
    // The one pooled piece is in use, so this one is newly built at the prefab's own x = 5.
    // Keeping that under a holder at 10 makes its local x -5.
    EXPECT_NEAR(held->GetNode().WorldPosition().x, 5, 1e-4);

    PoolExtention::GCAllObject(&piece);
    EXPECT_EQ(manager->CreatedCount(), 0);
    EXPECT_EQ(Idle().size(), 2u);
}

TEST(PoolExtention, DoesNothingWithoutAManager) {
    engine::Scene scene;
    Prefab<Piece> piece{"Piece", [](engine::Scene& s, engine::Node* parent) -> Piece& {
                            return s.CreateNode("Piece", parent).AddComponent<Piece>();
                        }};
    // No manager is passed or created here, so the builder never runs and the scene stays without
    // nodes.
    PoolExtention::AddPool(&piece, 2);
    EXPECT_EQ(PoolExtention::Create(&piece), nullptr);
    EXPECT_EQ(scene.NodeCount(), 0u);
}
