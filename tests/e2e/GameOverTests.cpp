#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;
using tessera::testing::TapTile;

namespace {

std::filesystem::path ScreenshotFolder() {
    if (const char* env = std::getenv("TESSERA_SCREENSHOTS"); env && *env) return env;
    return std::filesystem::path(TESSERA_BINARY).parent_path() / "screenshots";
}

bool HasButton(const nlohmann::json& state, const std::string& name) {
    const auto& buttons = state["buttons"];
    return std::any_of(buttons.begin(), buttons.end(),
                       [&](const auto& b) { return b["name"] == name; });
}

// Plays level 40 into a full tray without a triple: the game over screen.
nlohmann::json LoseALevel(GameProcess& game) {
    EXPECT_EQ(game.Send("prefs set cfs-level- int 40")["ok"], true);
    game.Send("wait 3");
    EXPECT_EQ(game.Send("press playBtn")["ok"], true) << game.LastLine();
    game.Send("wait 1");
    return tessera::testing::LoseByTaps(game);
}

void Screenshot(GameProcess& game, const std::string& name) {
    const std::filesystem::path folder = ScreenshotFolder();
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / (name + ".png");
    std::filesystem::remove(file);
    EXPECT_EQ(game.Send("screenshot " + file.string())["ok"], true) << game.LastLine();
    EXPECT_GT(std::filesystem::file_size(file), 10'000u) << file;
}

}  // namespace

// The game over screen is whole from its first frame: home and "Show me" share the row the
// restart button joins two seconds later. "Show me" steps the screen aside, replays the board
// from the last position that could still be won, and leaves everything as it was.
TEST(GameOver, ScreenIsCompleteAtEveryMomentAndShowMeChangesNothing) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--render", "--screen", "540x960", "--seed", "4", "--now",
                                  "2026-12-23T10:00:00+00:00"});
    auto state = LoseALevel(game);
    ASSERT_EQ(state["state"], "GameOver") << state["tray"].size();
    for (const char* button : {"reviveBtn", "gameOverHomeBtn", "showMeBtn"})
        EXPECT_TRUE(HasButton(state, button)) << button;
    EXPECT_FALSE(HasButton(state, "gameOverRestartBtn"));
    Screenshot(game, "game-over-540x960");
    game.Send("wait 2.5");
    state = game.Send("state");
    EXPECT_TRUE(HasButton(state, "gameOverRestartBtn"));
    Screenshot(game, "game-over-restart-540x960");

    const auto keep = [](const nlohmann::json& s) {
        return nlohmann::json{{"board", s["board"]},   {"tray", s["tray"]},
                              {"stocks", s["stocks"]}, {"rebornRemain", s["rebornRemain"]},
                              {"state", s["state"]},   {"level", s["level"]}};
    };
    const nlohmann::json before = keep(state);
    ASSERT_EQ(game.Send("press showMeBtn")["ok"], true);
    game.Send("wait 1.8");  // rewound, the saving pick swelling
    state = game.Send("state");
    EXPECT_FALSE(HasButton(state, "gameOverHomeBtn"));  // the screen takes no taps meanwhile
    Screenshot(game, "show-me-540x960");
    game.Send("wait 10");
    state = game.Send("state");
    EXPECT_EQ(keep(state), before);
    EXPECT_TRUE(HasButton(state, "gameOverRestartBtn"));
    EXPECT_TRUE(HasButton(state, "showMeBtn"));
    EXPECT_TRUE(state["toasts"].empty()) << state["toasts"];
    Screenshot(game, "game-over-after-show-me-540x960");
}

TEST(GameOver, ScreenAtPhoneSize) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--render", "--screen", "1080x1920", "--seed", "4", "--now",
                                  "2026-12-23T10:00:00+00:00"});
    ASSERT_EQ(LoseALevel(game)["state"], "GameOver");
    Screenshot(game, "game-over-1080x1920");
    game.Send("wait 2.5");
    Screenshot(game, "game-over-restart-1080x1920");
}
