#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/GameManager.h"
#include "engine/platform/headless/NullRenderer.h"
#include "scene/Background.h"
#include "scene/GameScene.h"
#include "scene/PoolManager.h"
#include "scene/WorldView.h"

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

// A phone turned on the main menu, before any level has fitted the camera: the background
// picture is fitted to the new shape at once and still covers the whole screen.
TEST(GameScene, TheBackgroundCoversTheScreenAfterItTurnsOnAMenu) {
    testing::HeadlessEngine engine;
    GameScene scene(*engine);
    for (int i = 0; i < 600 && GameManager::State() != GameState::MainMenu; ++i) engine.Step();
    ASSERT_EQ(GameManager::State(), GameState::MainMenu);
    std::vector<Background*> backgrounds;
    scene.Root().GetComponentsInChildren(backgrounds);
    ASSERT_EQ(backgrounds.size(), 1u);
    const engine::SpriteRenderer* picture = backgrounds[0]->spriteRenderer;
    ASSERT_NE(picture, nullptr);
    const engine::Node* node = &picture->GetNode();
    const float size = WorldView::Instance()->MainCamera().orthographicSize;
    auto& renderer = dynamic_cast<engine::NullRenderer&>(engine->renderer);
    for (const engine::Vec2 screen : {engine::Vec2{1920, 1080}, {1080, 2520}, {1080, 1920}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        renderer.SetOutputSize(screen);
        engine->ScreenResized();
        const engine::Vec2 view{2 * size * screen.x / screen.y, 2 * size};
        EXPECT_GE(picture->size.x * node->localScale.x, view.x * 0.999f);
        EXPECT_GE(picture->size.y * node->localScale.y, view.y * 0.999f);
        // Covering, not more than it must: one side fits the view exactly.
        EXPECT_NEAR(std::min(picture->size.x * node->localScale.x / view.x,
                             picture->size.y * node->localScale.y / view.y),
                    1, 1e-3);
    }
}

}  // namespace tessera
