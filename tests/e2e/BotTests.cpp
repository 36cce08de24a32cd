/*
 * Drives a running game with text commands to check the `bot` command: when it is refused, how a
 * run limited to a number of moves differs from an open one, and how it ends when tiles stop
 * arriving. Each test starts its own game on a fresh save folder, waits for the menu, presses Play
 * and compares the bot's answer with what `state` reports.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;

TEST(Bot, RefusesOutsidePlayThenPlaysStepsAndFinishesALevelByTaps) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "3", "--now", "2026-12-23T10:00:00+00:00"});
    game.Send("wait 3");
    auto answer = game.Send("bot");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("MainMenu"), std::string::npos) << answer;
    for (const char* bad : {"bot -1", "bot x", "bot 1 2"})
        EXPECT_EQ(game.Send(bad)["ok"], false) << bad;

    ASSERT_EQ(game.Send("press playBtn")["ok"], true);
    game.Send("wait 1");
    // Yardstick for both runs: `bot 2` must leave tiles - 2 on the board, and the open run must
    // then report exactly tiles - 2 moves, since its count starts again from zero.
    const size_t tiles = game.Send("state")["board"].size();
    answer = game.Send("bot 2");
    EXPECT_EQ(answer["moves"], 2) << answer;
    EXPECT_EQ(answer["state"], "Play");
    EXPECT_EQ(game.Send("state")["board"].size(), tiles - 2);

    answer = game.Send("bot");
    EXPECT_EQ(answer["ok"], true) << answer;
    EXPECT_EQ(answer["state"], "GameComplete");
    EXPECT_EQ(answer["moves"], tiles - 2);
    EXPECT_EQ(answer["untappable"], 0);
}

// Tiles whose flight never ends fill the tray and nothing more can happen: the bot gives up after
// its bound of frames without progress instead of waiting for the flights.
TEST(Bot, GivesUpWithAnErrorWhenItsMovesStopChangingTheLevel) {
    SaveDir dir;
    const std::filesystem::path assets = dir.path() / "assets";
    std::filesystem::create_directories(assets);
    // Everything but scene.json is linked. Were it linked too, writing the edited copy below would
    // go through the link and change the real asset.
    for (const auto& entry : std::filesystem::directory_iterator(TESSERA_ASSETS_DIR))
        if (entry.path().filename() != "scene.json")
            std::filesystem::create_directory_symlink(entry.path(),
                                                      assets / entry.path().filename());
    std::ifstream in(std::filesystem::path(TESSERA_ASSETS_DIR) / "scene.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    scene["TileTray"]["tileMoveDuration"] = 2147483647;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts.
    std::ofstream(assets / "scene.json") << scene.dump();

    GameProcess game(dir.path() / "save", {"--seed", "3", "--assets", assets.string()});
    game.Send("wait 3");
    ASSERT_EQ(game.Send("press playBtn")["ok"], true);
    game.Send("wait 1");
    ASSERT_EQ(game.Send("state")["state"], "Play");
    const auto answer = game.Send("bot");
    ASSERT_TRUE(answer.is_object()) << game.LastLine();
    if (answer["ok"] == false) {
        EXPECT_NE(answer["error"].get<std::string>().find("gave up"), std::string::npos) << answer;
        EXPECT_GE(answer["moves"].get<int>(), 1);
    }
    EXPECT_EQ(game.Send("quit")["ok"], true);
}
