#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "scene/GameScene.h"
#include "scene/PoolManager.h"

namespace tessera {

namespace {

// Sits on a manager's node behind the manager, so its teardown comes just before the manager's.
struct TeardownProbe : engine::Component {
    std::vector<std::string>* order = nullptr;
    bool* poolsLiveAtUI = nullptr;
    void OnDestroy() override {
        const std::string& name = GetNode().Name();
        order->push_back(name);
        if (name.find("UIManager") != std::string::npos)
            *poolsLiveAtUI = PoolManager::Instance() != nullptr;
    }
};

}  // namespace

// Later managers use earlier ones, also while they go: the screen manager hands its toast and
// notice pools back to the pool manager in its cleanup.
TEST(GameScene, ManagersAreDestroyedInReverseCreationOrder) {
    testing::HeadlessEngine engine;
    std::vector<std::string> created, destroyed;
    bool poolsLiveAtUI = false;
    {
        GameScene scene(*engine);
        engine.Step(3);
        for (engine::Node* node : scene.Root().Children()) {
            created.push_back(node->Name());
            auto& probe = node->AddComponent<TeardownProbe>();
            probe.order = &destroyed;
            probe.poolsLiveAtUI = &poolsLiveAtUI;
        }
    }
    ASSERT_GT(created.size(), 10u);
    EXPECT_EQ(destroyed, std::vector<std::string>(created.rbegin(), created.rend()));
    EXPECT_TRUE(poolsLiveAtUI);
}

}  // namespace tessera
