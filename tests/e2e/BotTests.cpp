#include <gtest/gtest.h>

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
