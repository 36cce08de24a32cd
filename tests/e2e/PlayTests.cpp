/*
 * Plays whole levels by tapping tiles chosen from the reported state, once to a win and once to a
 * loss. Both tests fetch the state after each tap and count the tray by tile id: the winning one
 * prefers ids the tray already holds, the losing one avoids a third of any id. The end of a level
 * is read after a further wait.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;
using tessera::testing::TapTile;

namespace {

// Failed presses are recorded with EXPECT because ASSERT cannot be used in a function that returns
// a value. Preferences that affect the level must be set before this call.
nlohmann::json StartLevel(GameProcess& game) {
    game.Send("wait 3");
    EXPECT_EQ(game.Send("press playBtn")["ok"], true) << game.LastLine();
    game.Send("wait 1");
    return game.Send("state");
}

// A tray with ids 5, 5, 9 gives {5: 2, 9: 1}; ids not in the tray have no entry, so callers look
// them up with find.
std::map<int, int> TrayCounts(const nlohmann::json& state) {
    std::map<int, int> counts;
    for (const auto& t : state["tray"]) ++counts[t["id"].get<int>()];
    return counts;
}

}  // namespace

TEST(Play, LevelOneIsWonByTappingFreeTiles) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "3", "--now", "2026-12-23T10:00:00+00:00"});
    auto state = StartLevel(game);
    ASSERT_EQ(state["state"], "Play");
    EXPECT_EQ(state["layout"], 1);
    const size_t tiles = state["board"].size();
    ASSERT_GT(tiles, 0u);
    // Tiles leave the tray in threes, so a board that can be emptied has a multiple of three.
    EXPECT_EQ(tiles % 3, 0u);
    // Each pick takes one tile off the board, so `tiles` moves are enough; the bound also ends the
    // loop if a tap picks nothing.
    for (size_t move = 0; move < tiles && state["state"] == "Play"; ++move) {
        // A player completes what the tray already holds first.
        const auto counts = TrayCounts(state);
        std::vector<nlohmann::json> free;
        for (const auto& t : state["board"])
            if (!t["isLock"]) free.push_back(t);
        ASSERT_FALSE(free.empty()) << "no free tile with " << state["board"].size() << " left";
        // Highest tray count first: with 5, 5, 9 in the tray, a free 5 comes before a free 9, and
        // both before a new id. The stable sort keeps board order among equals, so the choice is
        // repeatable.
        std::stable_sort(free.begin(), free.end(), [&](const auto& a, const auto& b) {
            auto count = [&](const nlohmann::json& t) {
                auto it = counts.find(t["id"].get<int>());
                return it == counts.end() ? 0 : it->second;
            };
            return count(a) > count(b);
        });
        TapTile(game, free.front());
        state = game.Send("state");
    }
    EXPECT_TRUE(state["board"].empty());
    game.Send("wait 1");
    state = game.Send("state");
    EXPECT_EQ(state["state"], "GameComplete");
    const auto sounds = state["sounds"];
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "GameComplete"), sounds.end()) << sounds;
}

TEST(Play, FillingTheTrayWithoutATripleLosesTheLevel) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "4", "--now", "2026-12-23T10:00:00+00:00"});
    ASSERT_EQ(game.Send("prefs set cfs-level- int 40")["ok"], true);
    auto state = StartLevel(game);
    ASSERT_EQ(state["state"], "Play");
    EXPECT_EQ(state["level"], 40);
    for (int move = 0; move < 7 && state["state"] == "Play"; ++move) {
        // Never a third of a kind: the tray fills with pairs and singles.
        const auto counts = TrayCounts(state);
        // Points into `state`, so it is valid only until `state` is assigned again after the tap.
        const nlohmann::json* pick = nullptr;
        for (const auto& t : state["board"]) {
            auto it = counts.find(t["id"].get<int>());
            // With 5, 5, 9 in the tray a free 5 is passed over, while a 9 or a new id is taken.
            if (!t["isLock"] && (it == counts.end() || it->second < 2)) {
                pick = &t;
                break;
            }
        }
        ASSERT_NE(pick, nullptr) << "no tile that avoids a triple";
        TapTile(game, *pick);
        state = game.Send("state");
    }
    // Seven picks without a triple leave all seven tiles in the tray, which is what ends the
    // level.
    EXPECT_EQ(state["tray"].size(), 7u);
    game.Send("wait 1");
    state = game.Send("state");
    EXPECT_EQ(state["state"], "GameOver");
    EXPECT_EQ(state["rebornRemain"], 2);
}
