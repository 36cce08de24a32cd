#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "e2e/AssetsOverlay.h"
#include "e2e/GameProcess.h"

using tessera::testing::AssetsOverlay;
using tessera::testing::GameProcess;
using tessera::testing::SaveDir;

namespace {

std::vector<std::string> With(std::vector<std::string> options, const AssetsOverlay& assets) {
    for (const std::string& option : assets.Options()) options.push_back(option);
    return options;
}

}  // namespace

// Whatever is wrong with the level files, a press on Play never leaves the player on an empty
// board: a layout that cannot be built gives way to the nearest one below it, and when nothing
// can be built the main menu comes back with a notice.
TEST(DamagedAssets, ALevelThatCannotBeBuiltNeverStrandsThePlayer) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* name;
        const char* file;
        std::string text;
        int level;
        const char* state;  // after pressing Play
        int layout;         // the layout played, when one is
    };
    const Case cases[] = {
        {"empty catalogue file", "Level.json", "", 1, "MainMenu", 0},
        {"broken catalogue", "Level.json", "[{\"ID\":1,", 1, "MainMenu", 0},
        {"catalogue without records", "Level.json", "[]", 1, "MainMenu", 0},
        {"catalogue number beyond double range", "Level.json", "[{\"ID\":1e309}]", 1, "MainMenu",
         0},
        {"first layout unusable", "LevelConfigs/1.json", "[]", 1, "MainMenu", 0},
        {"first layout nested 100,000 deep", "LevelConfigs/1.json", deep, 1, "MainMenu", 0},
        {"catalogue nested 100,000 deep", "Level.json", deep, 1, "MainMenu", 0},
        {"later layout unusable", "LevelConfigs/2.json", "[]", 2, "Play", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetsOverlay assets;
        assets.Write(c.file, c.text);
        SaveDir dir;
        GameProcess game(dir.path(), With({"--seed", "5"}, assets));
        game.Send("prefs set cfs-level- int " + std::to_string(c.level));
        game.Send("wait 3");
        ASSERT_EQ(game.Send("state")["state"], "MainMenu");
        for (int attempt = 0; attempt < 2; ++attempt) {
            ASSERT_EQ(game.Send("press playBtn")["ok"], true) << game.LastLine();
            game.Send("wait 1");
            auto state = game.Send("state");
            ASSERT_EQ(state["state"], c.state);
            if (c.layout > 0) {
                EXPECT_EQ(state["layout"], c.layout);
                EXPECT_FALSE(state["board"].empty());
                break;
            }
            ASSERT_TRUE(state["notice"].is_object()) << state["notice"].dump();
            EXPECT_EQ(state["notice"]["title"], "Sorry!");
            EXPECT_TRUE(state["board"].empty());
            // The notice closes on its button and the menu works as before.
            ASSERT_EQ(game.Send("press yesBtn")["ok"], true) << game.LastLine();
            game.Send("wait 1");
            state = game.Send("state");
            EXPECT_TRUE(state["notice"].is_null());
            EXPECT_EQ(state["state"], "MainMenu");
        }
        const bool abandoned = game.Errors().find("no level can be built") != std::string::npos;
        EXPECT_EQ(abandoned, c.layout == 0);
        EXPECT_EQ(game.Send("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
}

// A damaged screen file (the ad banner among them), catalogue, ad settings or scene settings cost
// that piece alone: the game logs the file and the reason, starts and plays.
TEST(DamagedAssets, ADamagedAuthoredFileIsLoggedAndTheGameStillStarts) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += R"({"name":"n","children":[)";
    for (int i = 0; i < 100000; ++i) deep += "]}";
    struct Case {
        const char* file;
        std::string text;
        const char* line;
    };
    const Case cases[] = {
        {"ui/banner.json", R"({"name":"Banner","rotation":1e309})",
         "banner.json is not valid JSON"},
        {"ui/Toast.json", deep, "ui/Toast.json is not valid JSON: nested deeper than 128 levels"},
        {"ui/Setting.json", "[1e309]", "ui/Setting.json is not valid JSON"},
        {"skins.json", R"({"key":"skin","items":[{"id":"0","Amount":1e309}]})",
         "Catalogue skins: [json.exception.out_of_range.406] number overflow"},
        {"daily.json", deep, "Catalogue daily: nested deeper than 128 levels"},
        {"ads.json", R"({"testMode":1e999})", "Ads: ads.json: [json.exception.out_of_range.406]"},
        {"scene.json", R"({"TileTray":{"trayCapacity":2147483647,"tileMoveDuration":1e20}})",
         "TileTray: trayCapacity: 2147483647 is outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        AssetsOverlay assets;
        assets.Write(c.file, c.text);
        SaveDir dir;
        GameProcess game(dir.path(), With({"--seed", "5"}, assets));
        game.Send("wait 3");
        auto state = game.Send("state");
        ASSERT_EQ(state["state"], "MainMenu") << game.LastLine();
        EXPECT_NE(game.Errors().find(c.line), std::string::npos) << c.line;
        ASSERT_EQ(game.Send("press playBtn")["ok"], true) << game.LastLine();
        game.Send("wait 1");
        EXPECT_EQ(game.Send("state")["state"], "Play");
        EXPECT_EQ(game.Send("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
}

// Stored counts at the top of the integer range (a hand-edited or damaged save): playing and
// winning counts them up without overflowing; each stays at its highest value.
TEST(DamagedAssets, CountsStoredAtTheirHighestValueStayThereThroughAWin) {
    const std::string top = std::to_string(std::numeric_limits<int>::max());
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "3", "--now", "2026-12-23T10:00:00+00:00"});
    const char* keys[] = {"cfs-PlayCount-", "cfs-WinCount-", "cfs-hint-", "cfs-Undo-",
                          "cfs-Refresh-"};
    for (const char* key : keys)
        ASSERT_EQ(game.Send(std::string("prefs set ") + key + " int " + top)["ok"], true);
    game.Send("wait 3");
    ASSERT_EQ(game.Send("press playBtn")["ok"], true) << game.LastLine();
    game.Send("wait 1");
    const auto answer = game.Send("bot");
    ASSERT_EQ(answer["state"], "GameComplete") << game.LastLine();
    ASSERT_EQ(answer["boosters"], 0);
    game.Send("wait 3");  // the complete screen advances the level and pays level 2's boosters
    const auto prefs = game.Send("prefs")["prefs"];
    for (const char* key : keys) EXPECT_EQ(prefs[key], std::numeric_limits<int>::max()) << key;
    EXPECT_EQ(prefs["cfs-level-"], 2);
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}
