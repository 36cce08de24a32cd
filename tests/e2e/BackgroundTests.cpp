#include <gtest/gtest.h>

#include <string>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;

namespace {

nlohmann::json StepUntil(GameProcess& game, const std::string& wanted, double seconds) {
    nlohmann::json state = game.Send("state");
    for (int i = 0; i < static_cast<int>(seconds * 10) && state["state"] != wanted; ++i) {
        game.Send("step 6");
        state = game.Send("state");
    }
    return state;
}

// How many log lines since the last look contain `text`.
int LogLinesWith(GameProcess& game, const std::string& text) {
    int count = 0;
    const auto answer = game.Send("log");
    for (const auto& line : answer["lines"])
        count += line.get<std::string>().find(text) != std::string::npos;
    return count;
}

}  // namespace

// Going to the background pauses a level in play, as the pause button does, with the pause popup
// up on return; but the player did not ask for it, so five of them ask for no interstitial while
// five presses of the pause button do. Menus are left alone.
TEST(Background, PausesALevelInPlayWithoutCountingTowardsThePauseInterstitial) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "1"});
    ASSERT_EQ(StepUntil(game, "MainMenu", 10)["state"], "MainMenu");
    game.Send("focus lost");
    game.Send("focus gained");
    EXPECT_EQ(game.Send("state")["state"], "MainMenu");

    ASSERT_EQ(game.Send("press playBtn")["ok"], true);
    ASSERT_EQ(StepUntil(game, "Play", 5)["state"], "Play");
    const std::string interstitialAsked = "interstitialAd Time left";
    game.Send("log");
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        game.Send("focus lost");
        game.Send("wait 0.5");
        game.Send("focus gained");
        const auto state = game.Send("state");
        ASSERT_EQ(state["state"], "Pause");
        EXPECT_EQ(state["timeScale"], 0.0);
        EXPECT_EQ(state["popups"].back()["name"], "Pause");
        EXPECT_EQ(state["popups"].back()["state"], "ShowComplete");
        ASSERT_EQ(game.Send("press continueBtn")["ok"], true) << game.LastLine();
        ASSERT_EQ(StepUntil(game, "Play", 2)["state"], "Play");
        game.Send("wait 0.5");  // the pause popup finishes hiding
    }
    EXPECT_EQ(LogLinesWith(game, interstitialAsked), 0);

    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(game.Send("press pauseBtn")["ok"], true) << game.LastLine();
        game.Send("wait 0.5");
        ASSERT_EQ(game.Send("press continueBtn")["ok"], true) << game.LastLine();
        ASSERT_EQ(StepUntil(game, "Play", 2)["state"], "Play");
        game.Send("wait 0.5");
    }
    EXPECT_EQ(LogLinesWith(game, interstitialAsked), 1);
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

// The window went away while the level was still getting ready: it pauses as it starts.
TEST(Background, ALevelThatStartsInTheBackgroundStartsPaused) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "1"});
    ASSERT_EQ(StepUntil(game, "MainMenu", 10)["state"], "MainMenu");
    ASSERT_EQ(game.Send("press playBtn")["ok"], true);
    game.Send("focus lost");
    const auto state = StepUntil(game, "Pause", 5);
    ASSERT_EQ(state["state"], "Pause");
    EXPECT_EQ(state["timeScale"], 0.0);
    game.Send("focus gained");
    game.Send("wait 0.5");
    EXPECT_EQ(game.Send("state")["popups"].back()["name"], "Pause");
}
