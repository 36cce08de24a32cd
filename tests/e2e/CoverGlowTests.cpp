#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;
using tessera::testing::ScreenshotFolder;

namespace {

// A board tile as the driver names it: its board and place.
std::string Where(const nlohmann::json& tile) {
    const auto& p = tile["pos"];
    char text[96];
    std::snprintf(text, sizeof text, "%d:%.3f,%.3f", tile["boardIndex"].get<int>(),
                  p[0].get<double>(), p[1].get<double>());
    return text;
}

// The board tiles lying over `tile`: a higher board, centres less than one unit apart.
std::set<std::string> Over(const nlohmann::json& board, const nlohmann::json& tile) {
    std::set<std::string> over;
    for (const auto& other : board) {
        const double dx = other["pos"][0].get<double>() - tile["pos"][0].get<double>();
        const double dy = other["pos"][1].get<double>() - tile["pos"][1].get<double>();
        if (other["boardIndex"].get<int>() > tile["boardIndex"].get<int>() &&
            dx * dx + dy * dy < 1.0)
            over.insert(Where(other));
    }
    return over;
}

std::set<std::string> Glowing(const nlohmann::json& board) {
    std::set<std::string> glowing;
    for (const auto& tile : board)
        if (tile["glow"] == true) glowing.insert(Where(tile));
    return glowing;
}

bool Inside(const nlohmann::json& rect, double x, double y) {
    const double left = rect[0].get<double>(), top = rect[1].get<double>();
    // Edges count as inside: a point on a seam between two tiles is not shown.
    return x >= left && x <= left + rect[2].get<double>() && y >= top &&
           y <= top + rect[3].get<double>();
}

// A screen point on the part of `tile` that no higher tile hides, where a finger presses it.
std::optional<std::pair<double, double>> ShownPoint(const nlohmann::json& board,
                                                    const nlohmann::json& tile) {
    const auto& r = tile["rect"];
    for (int i = 1; i < 10; ++i)
        for (int j = 1; j < 10; ++j) {
            const double x = r[0].get<double>() + r[2].get<double>() * i / 10;
            const double y = r[1].get<double>() + r[3].get<double>() * j / 10;
            const bool hidden =
                std::any_of(board.begin(), board.end(), [&](const nlohmann::json& other) {
                    return other["boardIndex"].get<int>() > tile["boardIndex"].get<int>() &&
                           Inside(other["rect"], x, y);
                });
            if (!hidden) return std::make_pair(x, y);
        }
    return std::nullopt;
}

// The covered tile with the most tiles over it that a finger can still reach.
nlohmann::json MostCovered(const nlohmann::json& board) {
    nlohmann::json best;
    size_t most = 0;
    for (const auto& tile : board)
        if (tile["isLock"] == true && Over(board, tile).size() > most && ShownPoint(board, tile)) {
            most = Over(board, tile).size();
            best = tile;
        }
    return best;
}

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
    ASSERT_TRUE(covered.is_object()) << "no covered tile";
    const std::set<std::string> over = Over(state["board"], covered);
    EXPECT_TRUE(Glowing(state["board"]).empty());

    Press(game, state["board"], covered);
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
    EXPECT_EQ(state["tray"].size(), 1u);
}
