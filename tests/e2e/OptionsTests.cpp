#include <gtest/gtest.h>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;

namespace {

// The switch named `name` among the visible controls, or null.
nlohmann::json Control(const nlohmann::json& state, const std::string& name) {
    for (const auto& control : state["controls"])
        if (control["name"] == name) return control;
    return nullptr;
}

nlohmann::json OpenOptions(GameProcess& game) {
    EXPECT_EQ(game.Send("press settingBtn")["ok"], true) << game.LastLine();
    game.Send("wait 0.5");
    EXPECT_EQ(game.Send("press optionsBtn")["ok"], true) << game.LastLine();
    game.Send("wait 0.5");
    return game.Send("state");
}

}  // namespace

TEST(OptionsPage, ASwitchFlippedOnTheOptionsPageIsKeptThroughARestart) {
    SaveDir dir;
    {
        GameProcess game(dir.path(), {"--seed", "3"});
        game.Send("wait 3");
        auto state = OpenOptions(game);
        ASSERT_EQ(state["ui"]["Options"], "ShowComplete");
        const auto row = Control(state, "trayWarning");
        ASSERT_TRUE(row.is_object()) << state["controls"];
        EXPECT_EQ(row["value"], true);
        EXPECT_EQ(state["options"]["trayWarning"], true);
        // Headless cannot go full screen: no row for it, and no such choice in the state.
        EXPECT_EQ(Control(state, "fullScreen"), nullptr);
        EXPECT_FALSE(state["options"].contains("fullScreen")) << state["options"];

        const auto& r = row["rect"];
        const double x = r[0].get<double>() + r[2].get<double>() / 2;
        const double y = r[1].get<double>() + r[3].get<double>() / 2;
        ASSERT_EQ(game.Send("tap " + std::to_string(x) + " " + std::to_string(y))["ok"], true);
        state = game.Send("state");
        EXPECT_EQ(Control(state, "trayWarning")["value"], false);
        EXPECT_EQ(state["options"]["trayWarning"], false);
        // Killed, not quit: the choice was on disk the moment it was made.
        game.Kill(SIGKILL);
    }
    GameProcess game(dir.path(), {"--seed", "3"});
    game.Send("wait 3");
    auto state = game.Send("state");
    EXPECT_EQ(state["options"]["trayWarning"], false);
    state = OpenOptions(game);
    EXPECT_EQ(Control(state, "trayWarning")["value"], false);
    // Back to the settings, which the page opened over.
    game.Send("back");
    game.Send("wait 0.5");
    state = game.Send("state");
    EXPECT_EQ(state["ui"]["Options"], "HideComplete");
    EXPECT_EQ(state["ui"]["Setting"], "ShowComplete");
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}
