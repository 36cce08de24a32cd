/*
 * Checks the per-picture counts shown on tray tiles against a recount of the board taken from the
 * same `state` answer. One test plays level 40 pick by pick and then undoes a pick, recounting
 * after each change; the other turns the option off and expects no counts at all. Both go through
 * the same start helper, which stores the level number before pressing Play.
 */
#include <gtest/gtest.h>

#include <map>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;
using tessera::testing::ScreenshotFolder;
using tessera::testing::TapTile;

namespace {

// Every tray tile's pips against the board as the driver reports it.
void ExpectPipsMatchTheBoard(const nlohmann::json& state) {
    for (const auto& tile : state["tray"]) {
        // For example, three board tiles of the picture with one locked give left 3 and free 2.
        int left = 0, free = 0;
        for (const auto& b : state["board"])
            if (b["id"] == tile["id"]) {
                ++left;
                if (b["isLock"] == false) ++free;
            }
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(tile["copies"].is_object()) << tile;
        EXPECT_EQ(tile["copies"]["left"], left) << "picture " << tile["id"];
        EXPECT_EQ(tile["copies"]["free"], free) << "picture " << tile["id"];
    }
}

// Uses EXPECT throughout because ASSERT cannot be used in a function that returns a value; callers
// check the returned state themselves.
nlohmann::json StartLevel40(GameProcess& game) {
    EXPECT_EQ(game.Send("prefs set cfs-level- int 40")["ok"], true);
    game.Send("wait 3");
    EXPECT_EQ(game.Send("press playBtn")["ok"], true) << game.LastLine();
    game.Send("wait 1");
    return game.Send("state");
}

}  // namespace

TEST(CopiesLeft, EachTrayTileCountsItsPictureOnTheBoardAndTheFreeOnes) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--render", "--screen", "540x960", "--seed", "4", "--now",
                                  "2026-12-23T10:00:00+00:00"});
    auto state = StartLevel40(game);
    ASSERT_EQ(state["state"], "Play");
    // Picks that leave pairs and singles behind, so the counts keep changing under the tray.
    for (int picked = 0; picked < 5; ++picked) {
        // Skipping pictures already held twice keeps any picture from reaching three in the tray,
        // so the tray grows by one with each pick.
        std::map<int, int> inTray;
        for (const auto& t : state["tray"]) ++inTray[t["id"].get<int>()];
        const nlohmann::json* pick = nullptr;
        for (const auto& t : state["board"])
            if (t["isLock"] == false && inTray[t["id"].get<int>()] < 2) {
                pick = &t;
                break;
            }
        ASSERT_NE(pick, nullptr);
        // `pick` points into `state`, so the tap has to come before `state` is replaced.
        TapTile(game, *pick);
        state = game.Send("state");
        ASSERT_EQ(state["tray"].size(), static_cast<size_t>(picked + 1));
        ExpectPipsMatchTheBoard(state);
    }
    const auto file = ScreenshotFolder() / "copies-left.png";
    std::filesystem::create_directories(file.parent_path());
    EXPECT_EQ(game.Send("screenshot " + file.string())["ok"], true) << game.LastLine();

    // An undo puts a tile back on the board: the pips of its picture count it again.
    ASSERT_EQ(game.Send("prefs set cfs-Undo- int 1")["ok"], true);
    ASSERT_EQ(game.Send("press undoBtn")["ok"], true) << game.LastLine();
    game.Send("wait 1");
    state = game.Send("state");
    // Five picks less the undone one.
    ASSERT_EQ(state["tray"].size(), 4u);
    ExpectPipsMatchTheBoard(state);
}

TEST(CopiesLeft, TrayTilesShowNoPipsWhileTheSwitchIsOff) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "4", "--now", "2026-12-23T10:00:00+00:00"});
    ASSERT_EQ(game.Send("prefs set option-copiesLeft- int 0")["ok"], true);
    auto state = StartLevel40(game);
    for (const auto& t : state["board"])
        if (t["isLock"] == false) {
            TapTile(game, t);
            break;
        }
    state = game.Send("state");
    ASSERT_EQ(state["tray"].size(), 1u);
    // With the option off the field is null, not an object with zero counts.
    EXPECT_TRUE(state["tray"][0]["copies"].is_null());
}
