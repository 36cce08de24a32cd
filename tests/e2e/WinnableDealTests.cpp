#include <gtest/gtest.h>

#include <string>

#include "e2e/AssetsOverlay.h"
#include "e2e/GameProcess.h"

using tessera::testing::AssetsOverlay;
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

// A tower of 21 tiles, one a board, dealt seven pictures: the picks come in the dealt order, so
// most plain deals fill the tray. With the switch on every deal can be won; turned off on the
// options page, the plain deal is played and some cannot.
TEST(WinnableDeals, TheSwitchDecidesWhetherAnUnwinnableDealCanBeDealt) {
    AssetsOverlay assets;
    std::string tower = "{\"p\":[0,0,0],\"l\":[";
    for (int k = 0; k < 21; ++k)
        tower += std::string(k ? "," : "") + "{\"p\":[0,0," + std::to_string(-10 * k) +
                 "],\"t\":[[0,0,0]]}";
    assets.Write("LevelConfigs/60.json", tower + "]}");
    int lostWhenOff = 0;
    for (int seed = 1; seed <= 6; ++seed) {
        for (const bool on : {true, false}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (on ? ", on" : ", off"));
            SaveDir dir;
            std::vector<std::string> args = assets.Options();
            args.insert(args.end(), {"--seed", std::to_string(seed)});
            GameProcess game(dir.path(), args);
            if (!on) {
                ASSERT_EQ(game.Send("prefs set option-winnableDeals- int 0")["ok"], true);
            }
            ASSERT_EQ(StartLevel(game, 60)["board"].size(), 21u);
            const std::string verdict = game.Send("solve")["verdict"];
            if (on) {
                EXPECT_EQ(verdict, "won");
            }
            lostWhenOff += !on && verdict == "lost";
        }
    }
    EXPECT_GT(lostWhenOff, 0);
}
