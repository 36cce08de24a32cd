/*
 * Drives the game process with text commands and reads its JSON state to check how covered and
 * free board tiles look with the high contrast switch off and on. The first test compares tints,
 * hatch and outline in the reported state, then starts a second process on the same save directory
 * to see that the choice was kept. The second test renders and stores pictures, reaching its
 * screens mostly by keyboard. Both flip the switch from the options page, which has to be opened
 * from the paused level first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;

namespace {

// Both runs of the first test start with these same arguments, so the second differs from the
// first only by what the save directory holds.
const std::vector<std::string> kOptions = {"--seed", "3", "--now", "2026-12-23T10:00:00+00:00"};

// What a covered and a free tile look like, as the state reports their look.
struct Looks {
    // Either stays null when the board has no tile of that kind, and ExpectTint then fails on its
    // object check.
    nlohmann::json covered, free;
};

Looks TileLooks(const nlohmann::json& state) {
    Looks looks;
    // Each tile overwrites the look of its kind, so the last covered and the last free tile in
    // board order are the ones returned.
    for (const auto& tile : state["board"])
        (tile["isLock"] ? looks.covered : looks.free) = tile["look"];
    return looks;
}

// `rgba` must hold four entries. An ASSERT here ends only this helper, so the calling test goes on
// to its next check.
void ExpectTint(const nlohmann::json& look, std::vector<double> rgba, const char* what) {
    ASSERT_TRUE(look.is_object()) << what;
    // The size is checked before the loop, which indexes four channels without looking again.
    ASSERT_EQ(look["tint"].size(), 4u) << what;
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(look["tint"][i].get<double>(), rgba[i], 1e-4) << what;
}

// Toggles and does not set: a caller has to know the present value. The switch must be among the
// visible controls, so the options page has to be open.
void FlipTheSwitch(GameProcess& game) {
    const auto state = game.Send("state");
    for (const auto& control : state["controls"])
        if (control["name"] == "highContrast") {
            // The rectangle is x, y, width, height, and the tap goes to its centre: {100, 200, 60,
            // 40} is tapped at 130, 220.
            const auto& r = control["rect"];
            const double x = r[0].get<double>() + r[2].get<double>() / 2;
            const double y = r[1].get<double>() + r[3].get<double>() / 2;
            ASSERT_EQ(game.Send("tap " + std::to_string(x) + " " + std::to_string(y))["ok"], true);
            return;
        }
    // Reached when no control carried the name. The failure is recorded, but only this helper
    // returns.
    FAIL() << "no high contrast switch in " << state["controls"];
}

}  // namespace

TEST(HighContrast, TheSwitchDarkensCoveredTilesUnderAHatchAndOutlinesFreeOnesAtOnce) {
    SaveDir dir;
    GameProcess game(dir.path(), kOptions);
    // Time for the main menu to come up before its play button is pressed.
    game.Send("wait 3");
    ASSERT_EQ(game.Send("press playBtn")["ok"], true);
    game.Send("wait 1");
    auto looks = TileLooks(game.Send("state"));
    ExpectTint(looks.covered, {0.64, 0.61, 0.60, 1}, "covered, off: the usual lock tint");
    ExpectTint(looks.free, {1, 1, 1, 1}, "free, off");
    EXPECT_FALSE(looks.covered["hatch"]);
    EXPECT_FALSE(looks.free["outline"]);

    // From the level: pause, its settings, the options page.
    for (const char* button : {"pauseBtn", "pauseSettingBtn", "optionsBtn"}) {
        // Each button lies on the page the one before it opened, so the order matters, and a
        // failed press stops the test before it taps on the wrong page.
        ASSERT_EQ(game.Send(std::string("press ") + button)["ok"], true) << game.LastLine();
        game.Send("wait 0.5");
    }
    FlipTheSwitch(game);
    // No wait comes between the tap and this query: the board behind the open pages must already
    // report the new look.
    auto state = game.Send("state");
    EXPECT_EQ(state["options"]["highContrast"], true);
    looks = TileLooks(state);
    ExpectTint(looks.covered, {0.36, 0.34, 0.36, 1}, "covered, on: much darker");
    EXPECT_TRUE(looks.covered["hatch"]);
    EXPECT_FALSE(looks.covered["outline"]);
    ExpectTint(looks.free, {1, 1, 1, 1}, "free, on");
    EXPECT_TRUE(looks.free["outline"]);
    EXPECT_FALSE(looks.free["hatch"]);

    // The second flip checks the way back: the usual tint returns, and hatch and outline are both
    // gone.
    FlipTheSwitch(game);
    looks = TileLooks(game.Send("state"));
    ExpectTint(looks.covered, {0.64, 0.61, 0.60, 1}, "covered, off again");
    EXPECT_FALSE(looks.covered["hatch"]);
    EXPECT_FALSE(looks.free["outline"]);
    // The third flip leaves the switch on, which gives the restarted game a choice to have kept.
    FlipTheSwitch(game);
    EXPECT_EQ(game.Send("quit")["ok"], true);
    // The first process has ended before the second one opens the same save directory.
    EXPECT_EQ(game.Finish(), 0);

    // Kept, and a board built with the switch on shows it from its first frame; a tile freed
    // by a pick trades its hatch for the outline.
    GameProcess again(dir.path(), kOptions);
    again.Send("wait 3");
    again.Send("press playBtn");
    again.Send("wait 1");
    state = again.Send("state");
    EXPECT_EQ(state["options"]["highContrast"], true);
    looks = TileLooks(state);
    EXPECT_TRUE(looks.covered["hatch"]);
    EXPECT_TRUE(looks.free["outline"]);
    std::vector<nlohmann::json> covered;
    for (const auto& tile : state["board"])
        if (tile["isLock"]) covered.push_back(tile);
    // The loop walks the state fetched before the first pick, so a tile that becomes free on the
    // way is not tapped and stays on the board for the check below.
    for (const auto& tile : state["board"])
        if (!tile["isLock"]) tessera::testing::TapTile(again, tile);
    state = again.Send("state");
    for (const auto& tile : state["board"]) {
        if (tile["isLock"]) continue;
        EXPECT_TRUE(tile["look"]["outline"]) << tile;
        EXPECT_FALSE(tile["look"]["hatch"]) << tile;
        ExpectTint(tile["look"], {1, 1, 1, 1}, "freed");
    }
}

// Pictures kept with the test output: the ring on a menu button, the ring on a board tile, and
// the high-contrast board with the ring.
TEST(HighContrast, TheFocusRingAndTheHighContrastBoardArePictured) {
    const std::filesystem::path folder = tessera::testing::ScreenshotFolder();
    std::filesystem::create_directories(folder);
    SaveDir dir;
    std::vector<std::string> options = {"--render", "--screen", "540x960"};
    // The shared arguments follow the rendering ones; the test above runs without `--render`
    // because it reads only the reported state.
    options.insert(options.end(), kOptions.begin(), kOptions.end());
    GameProcess game(dir.path(), options);
    // Takes one picture and checks that it was written. An ASSERT inside the lambda leaves the
    // lambda only, not the test.
    auto shoot = [&](const std::string& name) {
        const std::filesystem::path file = folder / (name + ".png");
        // A picture left by an earlier run would satisfy the size check even if no new one was
        // written, so it goes first.
        std::filesystem::remove(file);
        ASSERT_EQ(game.Send("screenshot " + file.string())["ok"], true) << game.LastLine();
        EXPECT_GT(std::filesystem::file_size(file), 10'000u) << name;
    };
    game.Send("wait 3");
    // Tab visits dailyBtn, then settingBtn, then playBtn, so three presses put the ring on the
    // play button.
    for (int i = 0; i < 3; ++i) game.Send("key tab");
    ASSERT_EQ(game.Send("state")["focus"]["widget"], "playBtn");
    shoot("focus-ring-menu");
    game.Send("key enter");
    game.Send("wait 1");
    // The first arrow only shows the ring on its starting tile, and the second moves it.
    game.Send("key right");
    game.Send("key right");
    ASSERT_TRUE(game.Send("state")["focus"]["tileRing"]);
    shoot("focus-ring-board");
    for (const char* button : {"pauseBtn", "pauseSettingBtn", "optionsBtn"}) {
        ASSERT_EQ(game.Send(std::string("press ") + button)["ok"], true) << game.LastLine();
        game.Send("wait 0.5");
    }
    FlipTheSwitch(game);
    // One Escape for the options page and one for the settings it opened over.
    for (int i = 0; i < 2; ++i) {
        game.Send("key escape");
        game.Send("wait 0.5");
    }
    // The state is asked first because P works both ways: pressed in a running level it would
    // pause it.
    if (game.Send("state")["state"] == "Pause") {
        game.Send("key p");
        game.Send("wait 0.5");
    }
    // Touch input hides the ring and the switch was flipped by a tap, so an arrow key has to bring
    // it back for the picture.
    game.Send("key right");
    auto state = game.Send("state");
    ASSERT_EQ(state["state"], "Play");
    ASSERT_TRUE(state["focus"]["tileRing"]);
    shoot("high-contrast-board");
}
