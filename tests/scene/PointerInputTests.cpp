/*
 * Feeds pointer events into a headless engine frame by frame and checks what the input module
 * announces, then runs the whole game scene to see which touches pick a tile. Frame delivers the
 * events and Recorder turns the announcements into a string. TilePickTest starts level 1 and
 * projects tile positions through the main camera to get the pixels to touch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "board/LevelManager.h"
#include "board/Tile.h"
#include "core/GameManager.h"
#include "data/ConfigStatistic.h"
#include "scene/GameScene.h"
#include "scene/InputModule.h"
#include "scene/WorldView.h"

using namespace tessera;

namespace {

// Frames with pointer events fed the way the platform feeds them.
void Frame(tessera::testing::HeadlessEngine& engine,
           std::vector<std::tuple<int, engine::TouchPhase, engine::Vec2>> pointers = {}) {
    // The events go in between BeginFrame and RunFrame, so the same frame's update handles them;
    // the test of a flight starting at once needs this.
    engine->BeginFrame(1.0 / 60.0);
    for (const auto& [finger, phase, at] : pointers) engine->input.Pointer(finger, phase, at);
    engine->RunFrame(false);
}

// Records the module's announcements as letters: S start, M move, E end (with C or M).
struct Recorder {
    // Declared before the subscriptions, so it is destroyed after them and their callbacks can
    // append to it for as long as they exist. The callbacks capture this, so a recorder must stay
    // at one address.
    std::string seen;
    engine::Subscription a =
        InputModule::OnMouseStart.Subscribe([this](engine::Vec3) { seen += 'S'; });
    engine::Subscription b =
        InputModule::OnMove.Subscribe([this](engine::Vec3, engine::Vec2, float) { seen += 'M'; });
    // Any end state other than CLICK is written as EM, so a drag reads S, M, EM.
    engine::Subscription c = InputModule::OnMoveEnd.Subscribe(
        [this](engine::Vec3, MouseState s) { seen += s == MouseState::CLICK ? "EC" : "EM"; });
};

TEST(InputModule, GesturesAnnounceInOrderAndOnlyTheFirstFingerCounts) {
    using P = engine::TouchPhase;
    struct Case {
        const char* name;
        // The outer list holds frames, the inner one the pointer events of a single frame.
        std::vector<std::vector<std::tuple<int, P, engine::Vec2>>> frames;
        std::string seen;
    };
    const engine::Vec2 a{100, 100}, b{140, 100};
    for (const Case& c : std::vector<Case>{
             {"tap", {{{0, P::Began, a}}, {{0, P::Ended, a}}}, "SEC"},
             {"drag", {{{0, P::Began, a}}, {{0, P::Moved, b}}, {{0, P::Ended, b}}}, "SMEM"},
             {"cancel", {{{0, P::Began, a}}, {{0, P::Canceled, a}}}, "S"},
             {"second finger", {{{0, P::Began, a}}, {{1, P::Began, b}}, {{1, P::Ended, b}}}, "S"},
         }) {
        // Each case gets its own engine and module, because a case such as "second finger" ends
        // with finger 0 still down.
        tessera::testing::HeadlessEngine engine;
        engine.Add<InputModule>();
        Recorder recorder;
        for (const auto& pointers : c.frames) Frame(engine, pointers);
        EXPECT_EQ(recorder.seen, c.seen) << c.name;
    }
}

TEST(InputModule, BlockIgnoresEveryTouchUntilAnotherStateIsSet) {
    using P = engine::TouchPhase;
    tessera::testing::HeadlessEngine engine;
    engine.Add<InputModule>();
    Recorder recorder;
    InputModule::SetState(MouseState::BLOCK);
    Frame(engine, {{0, P::Began, {10, 10}}});
    Frame(engine, {{0, P::Moved, {30, 10}}});
    Frame(engine, {{0, P::Ended, {30, 10}}});
    EXPECT_EQ(recorder.seen, "");
    // A finished gesture leaves BLOCK in place, so whoever blocks input has to set another state
    // before touches count again.
    EXPECT_EQ(InputModule::State(), MouseState::BLOCK);
    InputModule::SetState(MouseState::CLICK);
    Frame(engine, {{0, P::Began, {10, 10}}});
    EXPECT_EQ(recorder.seen, "S");
}

class TilePickTest : public ::testing::Test {
  protected:
    TilePickTest() : scene(*engine) { engine.Wait(3); }

    // The tests rely on the wait after InitLevel to reach GameState::Play, which the first of them
    // asserts.
    void StartLevel() {
        ConfigStatistic::SetLevel(1);
        GameManager::InitLevel();
        engine.Wait(0.5);
    }
    engine::Vec2 ScreenOf(Tile* tile) {
        return WorldView::Instance()->MainCamera().WorldToScreen(tile->Tf->WorldPosition());
    }
    // A point of a covered tile that no covering tile overlaps on screen: its centre may lie on
    // the very edge of a covering tile's collider, so step away from the covering tiles.
    engine::Vec2 VisiblePointOf(Tile* tile) {
        const engine::Vec3 at = tile->Tf->WorldPosition();
        engine::Vec3 away{0, 0, 0};
        // A higher boardIndex lies on top, and centres less than 1 apart on both axes overlap.
        // Each such tile adds its offset, so the sum points away from all of them together.
        for (Tile* other : LevelManager::Instance()->Tiles())
            if (other->boardIndex > tile->boardIndex) {
                const engine::Vec3 o = other->Tf->WorldPosition();
                if (std::abs(o.x - at.x) < 1 && std::abs(o.y - at.y) < 1)
                    away = away + engine::Vec3{at.x - o.x, at.y - o.y, 0};
            }
        const float length = std::hypot(away.x, away.y);
        // A covering tile 0.5 to the right and 0.5 up gives a step of about 0.21 left and 0.21
        // down. A zero sum has no direction and would divide by zero, so the centre is used.
        const engine::Vec3 point =
            length > 0 ? at + engine::Vec3{away.x / length * 0.3f, away.y / length * 0.3f, 0} : at;
        return WorldView::Instance()->MainCamera().WorldToScreen(point);
    }
    Tile* Find(bool locked) {
        for (Tile* t : LevelManager::Instance()->Tiles())
            if (t->isLock() == locked) return t;
        return nullptr;
    }

    // The scene is built from the engine, so the engine must be declared first; it then also
    // outlives the scene.
    tessera::testing::HeadlessEngine engine;
    GameScene scene;
};

TEST_F(TilePickTest, TouchDownOnAFreeTileStartsItsFlightInTheSameFrame) {
    StartLevel();
    ASSERT_EQ(GameManager::State(), GameState::Play);
    Tile* tile = Find(false);
    ASSERT_NE(tile, nullptr);
    const engine::Vec3 before = tile->Tf->WorldPosition();

    // The finger only goes down and is never lifted, so the pick cannot depend on the end of the
    // touch.
    Frame(engine, {{0, engine::TouchPhase::Began, ScreenOf(tile)}});

    EXPECT_TRUE(tile->onTray);
    EXPECT_TRUE(tile->doSomething);
    const engine::Vec3 after = tile->Tf->WorldPosition();
    EXPECT_TRUE(after.x != before.x || after.y != before.y);
}

TEST_F(TilePickTest, TouchesOutsidePlayOrOnCoveredTilesPickNothing) {
    StartLevel();
    Tile* covered = Find(true);
    Tile* free = Find(false);
    ASSERT_NE(covered, nullptr);
    ASSERT_NE(free, nullptr);
    const size_t count = LevelManager::Instance()->Tiles().size();

    Frame(engine, {{0, engine::TouchPhase::Began, VisiblePointOf(covered)}});
    // Lifts finger 0, so that the touch after the pause starts a new gesture.
    Frame(engine, {{0, engine::TouchPhase::Ended, VisiblePointOf(covered)}});
    EXPECT_FALSE(covered->onTray);

    GameManager::Pause();
    Frame(engine, {{0, engine::TouchPhase::Began, ScreenOf(free)}});
    Frame(engine, {{0, engine::TouchPhase::Ended, ScreenOf(free)}});
    EXPECT_FALSE(free->onTray);
    EXPECT_EQ(LevelManager::Instance()->Tiles().size(), count);
}

}  // namespace
