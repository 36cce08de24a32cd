/*
 * Plays the game by keyboard alone and follows the focus through the reported state: which widget
 * has it, which tile is ringed and whether the ring shows. One test moves the ring over a level's
 * free tiles and picks with Enter and Space, one walks the main menu and the settings popup, and
 * one uses the letter keys for boosters and pause. Each key acts on the focus left by the key
 * before it, so inserting or removing a press shifts the expectations after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;

namespace {

const std::vector<std::string> kOptions = {"--seed", "3", "--now", "2026-12-23T10:00:00+00:00"};

nlohmann::json Focus(GameProcess& game) {
    return game.Send("state")["focus"];
}

// The ringed tile's board place, x and y.
std::vector<double> RingedPlace(GameProcess& game) {
    // One query serves both the null check and the position, so the two belong to the same moment.
    const auto focus = Focus(game);
    // With no ringed tile the place is empty, which equals no expected place, so a comparison
    // fails cleanly.
    if (focus["tile"].is_null()) return {};
    return {focus["tile"]["pos"][0].get<double>(), focus["tile"]["pos"][1].get<double>()};
}

// `place` needs two entries. Only x and y are compared, so a tile on another layer at the same
// spot counts as well. Exact comparison works because places such as -1.5 and 0.5 have exact
// binary forms.
bool OnBoard(const nlohmann::json& state, const std::vector<double>& place) {
    for (const auto& t : state["board"])
        if (t["pos"][0] == place[0] && t["pos"][1] == place[1]) return true;
    return false;
}

}  // namespace

// Level 1's free tiles lie at (-1.5, ±0.5), (0, 0) and (1.5, ±0.5); the middle one is the
// start.
TEST(Keyboard, ArrowsRingTheNearestFreeTileInTheirDirectionAndEnterPicksIt) {
    SaveDir dir;
    GameProcess game(dir.path(), kOptions);
    game.Send("wait 3");
    ASSERT_EQ(game.Send("press playBtn")["ok"], true);
    game.Send("wait 1");
    auto focus = Focus(game);
    EXPECT_FALSE(focus["visible"]);
    EXPECT_FALSE(focus["tileRing"]) << "a touch player sees no ring";

    ASSERT_EQ(game.Send("key right")["ok"], true) << game.LastLine();
    EXPECT_EQ(RingedPlace(game), (std::vector<double>{0, 0})) << "the first arrow shows the start";
    EXPECT_TRUE(Focus(game)["tileRing"]);
    // Each row starts from the tile the row before it reached; the first starts from the middle
    // tile at (0, 0).
    const struct {
        const char* key;
        std::vector<double> place;
    } moves[] = {
        {"right", {1.5, 0.5}},  // up-right and down-right tie: the earlier in the board
        {"down", {1.5, -0.5}},  // straight down
        {"down", {1.5, -0.5}},  // nothing further down: the ring stays
        {"left", {0, 0}},       // the middle, nearer than the far left pair
        {"left", {-1.5, 0.5}},
    };
    for (const auto& move : moves) {
        game.Send(std::string("key ") + move.key);
        EXPECT_EQ(RingedPlace(game), move.place) << "after " << move.key;
    }

    // Taken before Enter, because the ring moves on once its tile is picked and the id could no
    // longer be read from the focus.
    const auto before = game.Send("state");
    ASSERT_EQ(game.Send("key enter")["ok"], true);
    game.Send("wait 0.6");
    auto state = game.Send("state");
    EXPECT_FALSE(OnBoard(state, {-1.5, 0.5})) << "Enter picks the ringed tile";
    ASSERT_EQ(state["tray"].size(), 1u);
    EXPECT_EQ(state["tray"][0]["id"], before["focus"]["tile"]["id"]);
    // From (-1.5, 0.5) the tile at (-1.5, -0.5) is 1 away, while the middle one is about 1.58
    // away.
    EXPECT_EQ(RingedPlace(game), (std::vector<double>{-1.5, -0.5}))
        << "the ring goes to the free tile nearest where the picked one was";
    // No arrow is needed in between: Space acts on the tile the ring has just moved to.
    game.Send("key space");
    game.Send("wait 0.6");
    EXPECT_FALSE(OnBoard(game.Send("state"), {-1.5, -0.5})) << "Space picks too";

    game.Send("touch began 5 5");
    game.Send("touch ended 5 5");
    focus = Focus(game);
    EXPECT_FALSE(focus["visible"]);
    EXPECT_FALSE(focus["tileRing"]) << "a touch hides the ring again";
}

TEST(Keyboard, TabWalksTheMainMenuInReadingOrderAndEnterOpensTheSettings) {
    SaveDir dir;
    GameProcess game(dir.path(), kOptions);
    game.Send("wait 3");
    std::vector<std::string> order;
    // There are seven stops, so the eighth Tab wraps round to dailyBtn.
    for (int i = 0; i < 8; ++i) {
        game.Send("key tab");
        order.push_back(Focus(game)["widget"].get<std::string>());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"dailyBtn", "settingBtn", "playBtn", "giftBtn",
                                               "themeBtn", "rateBtn", "adBanner", "dailyBtn"}));
    // Going backwards wraps as well, from the first stop to the last.
    game.Send("key shift+tab");
    EXPECT_EQ(Focus(game)["widget"], "adBanner");
    game.Send("key up");
    EXPECT_EQ(Focus(game)["widget"], "themeBtn");
    game.Send("key up");
    EXPECT_EQ(Focus(game)["widget"], "playBtn");

    // Into the settings: the popup's first control takes the focus, the arrows walk its
    // controls, Left turns a slider down, Enter flips the switch, Escape closes it.
    game.Send("key up");
    game.Send("key right");
    // Enter below opens whatever has the focus, so the test stops here if that is not the settings
    // button.
    ASSERT_EQ(Focus(game)["widget"], "settingBtn");
    game.Send("key enter");
    game.Send("wait 0.5");
    auto state = game.Send("state");
    EXPECT_EQ(state["popups"].back()["name"], "Setting");
    EXPECT_EQ(state["focus"]["widget"], "settingCloseBtn");
    game.Send("key down");
    EXPECT_EQ(Focus(game)["widget"], "musicSlider");
    game.Send("key left");
    // A single Left must leave 0.9; the tolerance is there because that value has no exact binary
    // form.
    EXPECT_NEAR(game.Send("state")["musicVolume"].get<double>(), 0.9, 1e-6);
    // Two presses, as another control lies between the music slider and the vibration switch.
    game.Send("key down");
    game.Send("key down");
    EXPECT_EQ(Focus(game)["widget"], "vibrationToggle");
    game.Send("key enter");
    EXPECT_FALSE(game.Send("state")["vibration"]);
    game.Send("key escape");
    game.Send("wait 0.5");
    state = game.Send("state");
    EXPECT_EQ(state["popups"].back()["name"], "MainMenu");
    EXPECT_EQ(state["focus"]["widget"], "dailyBtn") << "the menu's first button again";
}

TEST(Keyboard, LettersUseTheBoostersAndPauseOnlyWhileTheLevelIsInFront) {
    SaveDir dir;
    GameProcess game(dir.path(), kOptions);
    // Two of each, so that one use leaves 1: a key that did nothing would show 2, and one that
    // fired twice would show 0.
    for (const char* stock : {"cfs-hint-", "cfs-Undo-", "cfs-Refresh-"})
        ASSERT_EQ(game.Send(std::string("prefs set ") + stock + " int 2")["ok"], true);
    game.Send("wait 3");
    game.Send("press playBtn");
    game.Send("wait 1");
    game.Send("key h");
    game.Send("wait 1");
    auto state = game.Send("state");
    EXPECT_EQ(state["stocks"]["hint"], 1);
    EXPECT_EQ(state["board"].size(), 6u) << "the hint cleared a triple";
    game.Send("key s");
    game.Send("wait 1");
    EXPECT_EQ(game.Send("state")["stocks"]["refresh"], 1);
    // Undo needs a pick to take back: the first arrow shows the ring on its starting tile and
    // Enter picks that tile.
    game.Send("key right");
    game.Send("key enter");
    game.Send("wait 0.6");
    game.Send("key u");
    game.Send("wait 1");
    state = game.Send("state");
    // The spent undo and the empty tray together show that the picked tile went back.
    EXPECT_EQ(state["stocks"]["undo"], 1);
    EXPECT_TRUE(state["tray"].empty());

    game.Send("key p");
    game.Send("wait 0.5");
    state = game.Send("state");
    EXPECT_EQ(state["state"], "Pause");
    EXPECT_FALSE(state["focus"]["tileRing"]) << "the ring is the level's, not the popup's";
    game.Send("key u");  // the pause popup is in front: no booster
    // Still 1 after the earlier undo, so the key spent nothing while the popup was in front.
    EXPECT_EQ(game.Send("state")["stocks"]["undo"], 1);
    game.Send("key p");
    game.Send("wait 0.5");
    state = game.Send("state");
    EXPECT_EQ(state["state"], "Play");
    EXPECT_TRUE(state["focus"]["tileRing"]) << "back in the level, the ring is where it was";
}
