/*
 * Presses a covered tile at a point where it shows and checks that exactly the tiles over it glow,
 * that the "locked" sound plays and that nothing is picked. The same game then goes on to a free
 * tile and to a covered press with the option off, so the later checks build on the tray left by
 * the earlier ones. The expected set is worked out from tile positions, independently of the
 * reported glow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "e2e/CoveredTiles.h"
#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::Glowing;
using tessera::testing::MostCovered;
using tessera::testing::Over;
using tessera::testing::SaveDir;
using tessera::testing::ScreenshotFolder;
using tessera::testing::ShownPoint;

namespace {

// The point must be one no higher tile hides, or the tap would land on the covering tile. The
// first ASSERT also keeps an empty optional from being dereferenced.
void Press(GameProcess& game, const nlohmann::json& board, const nlohmann::json& tile) {
    const auto at = ShownPoint(board, tile);
    ASSERT_TRUE(at);
    ASSERT_EQ(
        game.Send("tap " + std::to_string(at->first) + " " + std::to_string(at->second))["ok"],
        true);
}

bool Has(const nlohmann::json& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

}  // namespace

TEST(CoverGlow, PressingACoveredTileLightsTheTilesOverItWithAKnockThenFades) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--render", "--screen", "540x960", "--seed", "4", "--now",
                                  "2026-12-23T10:00:00+00:00"});
    ASSERT_EQ(game.Send("prefs set cfs-level- int 40")["ok"], true);
    game.Send("wait 3");
    ASSERT_EQ(game.Send("press playBtn")["ok"], true) << game.LastLine();
    game.Send("wait 1");
    auto state = game.Send("state");
    ASSERT_EQ(state["state"], "Play");
    const nlohmann::json covered = MostCovered(state["board"]);
    // When no tile qualifies the search returns a null value, which this catches.
    ASSERT_TRUE(covered.is_object()) << "no covered tile";
    // Tiles are identified by board and position, so this set can be compared with one read from a
    // later state.
    const std::set<std::string> over = Over(state["board"], covered);
    EXPECT_TRUE(Glowing(state["board"]).empty());

    Press(game, state["board"], covered);
    // Looks while the glow is still lit; the longer wait further down lets it fade.
    game.Send("step 8");
    state = game.Send("state");
    EXPECT_TRUE(state["tray"].empty()) << "a covered tile was picked";
    EXPECT_EQ(Glowing(state["board"]), over);
    EXPECT_TRUE(Has(state["sounds"], "locked")) << state["sounds"];
    const auto file = ScreenshotFolder() / "cover-glow.png";
    std::filesystem::create_directories(file.parent_path());
    EXPECT_EQ(game.Send("screenshot " + file.string())["ok"], true) << game.LastLine();

    game.Send("wait 1");
    state = game.Send("state");
    EXPECT_TRUE(Glowing(state["board"]).empty());

    // A free tile picks as ever and lights nothing.
    for (const auto& tile : state["board"])
        if (tile["isLock"] == false) {
            Press(game, state["board"], tile);
            break;
        }
    game.Send("step 8");
    state = game.Send("state");
    EXPECT_EQ(state["tray"].size(), 1u);
    EXPECT_TRUE(Glowing(state["board"]).empty());
    EXPECT_FALSE(Has(state["sounds"], "locked"));

    // With the switch off a covered press does nothing at all.
    game.Send("wait 1");
    ASSERT_EQ(game.Send("prefs set option-coverGlow- int 0")["ok"], true);
    state = game.Send("state");
    Press(game, state["board"], MostCovered(state["board"]));
    game.Send("step 8");
    state = game.Send("state");
    EXPECT_TRUE(Glowing(state["board"]).empty());
    EXPECT_FALSE(Has(state["sounds"], "locked"));
    // Still the one free tile picked earlier.
    EXPECT_EQ(state["tray"].size(), 1u);
}
