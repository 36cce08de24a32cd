/*
 * Moves the state of two controller types through the static SetCurrentState and checks where a
 * change arrives: the OnStateChanged hook of the component, the subscribers of
 * OnStateChangedEvent, and the lastState and currentState fields. Each test first adds the
 * component to a scene, so that the static calls have an instance behind them. State and event
 * belong to a controller class, and a newly added controller is expected to start at None.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/BaseController.h"
#include "core/LevelManagerState.h"
#include "core/PlayerState.h"

using namespace tessera;

namespace {

struct Levels : BaseController<Levels, LevelManagerState> {
    std::vector<LevelManagerState> hooked;
    void OnStateChanged(LevelManagerState state) override { hooked.push_back(state); }
};

// Leaves OnStateChanged as the base has it, so a controller may do without the hook.
struct Player : BaseController<Player, PlayerState> {};

}  // namespace

TEST(BaseController, RepeatedStateIsAnnouncedOnce) {
    engine::Scene scene;
    Levels& levels = scene.CreateNode("levels").AddComponent<Levels>();
    std::vector<LevelManagerState> raised;
    auto token =
        Levels::OnStateChangedEvent.Subscribe([&](LevelManagerState s) { raised.push_back(s); });

    Levels::SetCurrentState(LevelManagerState::Spawn);
    // Equals the current state, so it must reach neither the hook nor the event.
    Levels::SetCurrentState(LevelManagerState::Spawn);
    Levels::SetCurrentState(LevelManagerState::Wait);

    const std::vector<LevelManagerState> expected{LevelManagerState::Spawn,
                                                  LevelManagerState::Wait};
    EXPECT_EQ(levels.hooked, expected);
    EXPECT_EQ(raised, expected);
    // Once a change is over, lastState holds the new state too; the one before it, Spawn, is gone
    // from both fields.
    EXPECT_EQ(Levels::lastState(), LevelManagerState::Wait);
    EXPECT_EQ(Levels::currentState(), LevelManagerState::Wait);
}

TEST(BaseController, ChangeWithoutSubscribersStillCallsTheHookAndUpdatesBothFields) {
    engine::Scene scene;
    Levels& levels = scene.CreateNode("levels").AddComponent<Levels>();
    EXPECT_EQ(Levels::currentState(), LevelManagerState::None);

    Levels::SetCurrentState(LevelManagerState::Wait);
    EXPECT_EQ(levels.hooked, std::vector<LevelManagerState>{LevelManagerState::Wait});
    EXPECT_EQ(Levels::lastState(), LevelManagerState::Wait);
    EXPECT_EQ(Levels::currentState(), LevelManagerState::Wait);
}

TEST(BaseController, EachControllerClassHasItsOwnEvent) {
    engine::Scene scene;
    scene.CreateNode("levels").AddComponent<Levels>();
    scene.CreateNode("player").AddComponent<Player>();
    int levelEvents = 0, playerEvents = 0;
    auto a = Levels::OnStateChangedEvent.Subscribe([&](LevelManagerState) { ++levelEvents; });
    auto b = Player::OnStateChangedEvent.Subscribe([&](PlayerState) { ++playerEvents; });

    Player::SetCurrentState(PlayerState::Idle);
    EXPECT_EQ(levelEvents, 0);
    EXPECT_EQ(playerEvents, 1);
    EXPECT_EQ(Levels::currentState(), LevelManagerState::None);
}
