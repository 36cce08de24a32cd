/*
 * Checks that a node destroyed in the middle of a frame can still be read until that frame ends,
 * whichever part of the frame destroyed it. Each case builds a fresh headless engine with one node
 * carrying a Doomed component, arranges for Die to be called, then steps frames until it has run.
 * Die leaves its evidence in locals of the test, since the component itself is gone by the time of
 * the checks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Destroys its own node and then reads one of its own members, as a screen that closes itself
// from a click and then looks at its state does.
struct Doomed : Component {
    std::string name = "doomed";
    // Both pointers lead to locals of the test and must be set before Die or the destructor runs,
    // as neither checks for null.
    size_t* readAfter = nullptr;
    bool* released = nullptr;
    ~Doomed() override { *released = true; }
    void Die() {
        GetScene().Destroy(GetNode());
        *readAfter += name.size();
    }
};

Routine DieNextFrame(Doomed& doomed) {
    co_await WaitFrame{};
    doomed.Die();
}

}  // namespace

// Whatever part of the frame destroys a node, its memory stays until the frame has ended.
TEST(Engine, ANodeDestroyedDuringAFrameIsReleasedOnlyAtItsEnd) {
    struct Case {
        const char* where;
        std::function<void(tessera::testing::HeadlessEngine&, Doomed&)> arrange;
    };
    const Case cases[] = {
        {"delayed call",
         [](auto& engine, Doomed& d) {
             engine->tweens.DelayedCall(
                 0.05, [&d] { d.Die(); }, true);
         }},
        {"routine owned by the component",
         [](auto& engine, Doomed& d) { engine->routines.Start(DieNextFrame(d), d); }},
        {"button click",
         [](auto& engine, Doomed& d) {
             d.GetNode().template AddComponent<Canvas>();
             d.GetNode().template AddComponent<RectTransform>().SetFixed({0, 0}, {200, 200},
                                                                         {0, 0});
             d.GetNode().template AddComponent<Image>();
             d.GetNode().template AddComponent<Button>().AddListener([&d] { d.Die(); });
             const auto target = engine->ui.FindButton("doomed");
             // A failed assertion here leaves only the lambda; readAfter then stays 0 and the
             // checks after the loop fail too.
             ASSERT_TRUE(target);
             for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
                 engine->BeginFrame(1.0 / 60);
                 engine->input.Pointer(0, phase, target->screenCentre);
                 engine->RunFrame(false);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        tessera::testing::HeadlessEngine engine;
        size_t readAfter = 0;
        bool released = false;
        Node& node = engine->scene.CreateNode("doomed");
        const NodeId id = node.Id();
        auto& doomed = node.AddComponent<Doomed>();
        doomed.readAfter = &readAfter;
        doomed.released = &released;
        c.arrange(engine, doomed);
        // Ten steps bound the wait if Die never runs. When a click has already run it inside
        // arrange, no step is taken.
        for (int i = 0; i < 10 && readAfter == 0; ++i) engine.Step();
        // "doomed" has 6 letters, and Die adds to the count, so a second call would give 12.
        EXPECT_EQ(readAfter, 6u);
        EXPECT_FALSE(engine->scene.IsAlive(id));
        EXPECT_TRUE(released);
    }
}
