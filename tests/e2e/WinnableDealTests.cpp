#include <gtest/gtest.h>

#include <string>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;

namespace {

nlohmann::json StartLevel(GameProcess& game, int level) {
    EXPECT_EQ(game.Send("prefs set cfs-level- int " + std::to_string(level))["ok"], true);
    game.Send("wait 3");
    EXPECT_EQ(game.Send("press playBtn")["ok"], true) << game.LastLine();
    game.Send("wait 2");
    return game.Send("state");
}

}  // namespace

// A level dealt with the switch on (its default) is won by tapping the solver's picks one by
// one, as a player would; the same seed deals the same board.
TEST(WinnableDeals, ProvedDealIsWonByTappingTheSolversLine) {
    SaveDir dir, again;
    const std::vector<std::string> args{"--seed", "11", "--now", "2026-12-23T10:00:00+00:00"};
    GameProcess game(dir.path(), args);
    EXPECT_EQ(game.Send("solve")["ok"], false);  // no level in the main menu
    auto state = StartLevel(game, 300);
    ASSERT_EQ(state["state"], "Play");
    const size_t tiles = state["board"].size();
    ASSERT_GT(tiles, 150u);
    {
        GameProcess twin(again.path(), args);
        EXPECT_EQ(StartLevel(twin, 300)["board"], state["board"]);
    }

    const auto answer = game.Send("solve");
    ASSERT_EQ(answer["verdict"], "won") << answer.dump().substr(0, 400);
    ASSERT_EQ(answer["picks"].size(), tiles);
    size_t left = tiles;
    for (const auto& pick : answer["picks"]) {
        game.Send("tap " + std::to_string(pick["x"].get<double>()) + " " +
                  std::to_string(pick["y"].get<double>()));
        game.Send("wait 0.5");
        ASSERT_EQ(game.Send("state")["board"].size(), --left) << "pick " << pick;
    }
    game.Send("wait 1.5");
    EXPECT_EQ(game.Send("state")["state"], "GameComplete");
    const auto log = game.Send("log")["lines"].dump();
    EXPECT_EQ(log.find("no draw proved"), std::string::npos);
}
