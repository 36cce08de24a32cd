/*
 * Plays levels one, two and five and checks which tip is shown, when it goes and that a booster's
 * tip is not repeated after a restart. StartLevel saves the level number, presses play and returns
 * the state; a test then taps tiles or waits and asks for the state again. A state is a snapshot
 * that does not follow the game, so it has to be fetched anew after every action. The fixed seed
 * and clock keep the deal the same from run to run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;
using tessera::testing::ScreenshotFolder;
using tessera::testing::TapTile;
using tessera::testing::TextsNamed;

namespace {

const std::vector<std::string> kOptions = {
    "--render", "--screen", "540x960", "--seed", "3", "--now", "2026-12-23T10:00:00+00:00"};

// The level is written before play is pressed, so that the press opens it. The waits give the game
// time to reach the menu and then the level. A function that returns a value cannot use ASSERT, so
// callers check for "Play" themselves.
nlohmann::json StartLevel(GameProcess& game, int level) {
    EXPECT_EQ(game.Send("prefs set cfs-level- int " + std::to_string(level))["ok"], true);
    game.Send("wait 3");
    EXPECT_EQ(game.Send("press playBtn")["ok"], true) << game.LastLine();
    game.Send("wait 1");
    return game.Send("state");
}

// The pointer leads into the given state and is lost once that state is assigned again; null when
// every tile is locked.
const nlohmann::json* FreeTile(const nlohmann::json& state) {
    for (const auto& t : state["board"])
        if (t["isLock"] == false) return &t;
    return nullptr;
}

}  // namespace

TEST(Tips, LevelOnePointsAtAFreeTileUntilTheFirstPick) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        SaveDir dir;
        GameProcess game(dir.path(), kOptions);
        if (!on) {
            ASSERT_EQ(game.Send("prefs set option-tips- int 0")["ok"], true);
        }
        auto state = StartLevel(game, 1);
        ASSERT_EQ(state["state"], "Play");
        if (!on) {
            EXPECT_TRUE(state["tip"].is_null()) << state["tip"];
            EXPECT_TRUE(TextsNamed(state, "TipText").empty());
            // With the switch off there is no tip to picture or to tap through, so this round ends
            // here.
            continue;
        }
        ASSERT_TRUE(state["tip"].is_object());
        EXPECT_EQ(state["tip"]["kind"], "firstPick");
        EXPECT_EQ(state["tip"]["hand"], true);
        EXPECT_THAT(TextsNamed(state, "TipText"),
                    ::testing::ElementsAre("Tap a tile with nothing on top of it"));
        const auto file = ScreenshotFolder() / "tip-first-pick.png";
        std::filesystem::create_directories(file.parent_path());
        EXPECT_EQ(game.Send("screenshot " + file.string())["ok"], true) << game.LastLine();

        // The tip is no wall: the pick goes through it.
        const nlohmann::json* free = FreeTile(state);
        ASSERT_NE(free, nullptr);
        // Must come before the next line replaces the state that the tile is part of.
        TapTile(game, *free);
        state = game.Send("state");
        EXPECT_EQ(state["tray"].size(), 1u);
        EXPECT_TRUE(state["tip"].is_null()) << state["tip"];
        EXPECT_TRUE(TextsNamed(state, "TipText").empty());
    }
}

TEST(Tips, LevelTwoSaysThreeAlikeClearAtTheFirstPairAndQuietsWhenItClears) {
    SaveDir dir;
    GameProcess game(dir.path(), kOptions);
    auto state = StartLevel(game, 2);
    ASSERT_EQ(state["state"], "Play");
    EXPECT_TRUE(state["tip"].is_null());
    // Free tiles by picture: a picture with three free tiles makes the pair, then the triple.
    std::map<int, std::vector<nlohmann::json>> free;
    // Stores copies of the tiles, which stay valid when the state is replaced between the taps.
    for (const auto& t : state["board"])
        if (t["isLock"] == false) free[t["id"].get<int>()].push_back(t);
    const std::vector<nlohmann::json>* three = nullptr;
    // The last picture with enough tiles wins; which one does not matter. The pointer leads into
    // the map, which must not change from here on.
    for (const auto& [id, tiles] : free)
        if (tiles.size() >= 3) three = &tiles;
    ASSERT_NE(three, nullptr) << "no picture with three free tiles";
    TapTile(game, (*three)[0]);
    // One tile is not yet a pair, so the tip must wait for the second tap.
    EXPECT_TRUE(game.Send("state")["tip"].is_null());
    TapTile(game, (*three)[1]);
    state = game.Send("state");
    ASSERT_TRUE(state["tip"].is_object());
    EXPECT_EQ(state["tip"]["kind"], "pair");
    EXPECT_EQ(state["tip"]["hand"], false);
    EXPECT_THAT(TextsNamed(state, "TipText"),
                ::testing::ElementsAre("Three alike clear: find one more"));
    TapTile(game, (*three)[2]);
    // A picked tile flies for 0.4 s and the triple clears only when the third has landed, so half
    // a second is enough.
    game.Send("wait 0.5");
    state = game.Send("state");
    EXPECT_TRUE(state["tray"].empty());
    EXPECT_TRUE(state["tip"].is_null()) << state["tip"];
}

TEST(Tips, EachBoosterIsNamedOnceTheFirstTimeItHasStockAndNeverAgain) {
    SaveDir dir;
    {
        GameProcess game(dir.path(), kOptions);
        // Undo and hint get stock while shuffle gets none, which lets the test tell a booster that
        // was named from one that was passed over.
        ASSERT_EQ(game.Send("prefs set cfs-Undo- int 2")["ok"], true);
        ASSERT_EQ(game.Send("prefs set cfs-hint- int 1")["ok"], true);
        auto state = StartLevel(game, 5);
        ASSERT_EQ(state["state"], "Play");
        ASSERT_TRUE(state["tip"].is_object());
        EXPECT_EQ(state["tip"]["kind"], "booster");
        EXPECT_EQ(state["tip"]["text"], "Undo sends your last tile back");
        // One at a time: the hint's line follows when the undo's has gone.
        game.Send("wait 3.6");
        state = game.Send("state");
        ASSERT_TRUE(state["tip"].is_object());
        EXPECT_EQ(state["tip"]["text"], "Hint picks three alike for you");
        game.Send("wait 3.6");
        state = game.Send("state");
        EXPECT_TRUE(state["tip"].is_null()) << state["tip"];
        const auto prefs = game.Send("prefs")["prefs"];
        // Each booster has its own mark, written once its line has been shown.
        EXPECT_EQ(prefs["tip-undo-"], 1);
        EXPECT_EQ(prefs["tip-hint-"], 1);
        EXPECT_FALSE(prefs.contains("tip-refresh-")) << "no shuffle in stock, so never named";
        EXPECT_EQ(game.Send("quit")["ok"], true);
        // The first game must have ended before the second one opens the same prefs.
        EXPECT_EQ(game.Finish(), 0);
    }
    GameProcess game(dir.path(), kOptions);
    const auto state = StartLevel(game, 5);
    ASSERT_EQ(state["state"], "Play");
    // No booster was used, so both are still in stock and only the saved marks can keep the tips
    // away.
    EXPECT_TRUE(state["tip"].is_null()) << state["tip"];
}
