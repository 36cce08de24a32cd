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
using tessera::testing::Inside;
using tessera::testing::MostCovered;
using tessera::testing::Over;
using tessera::testing::SaveDir;
using tessera::testing::ScreenshotFolder;
using tessera::testing::ShownPoint;
using tessera::testing::Where;

namespace {

using Point = std::pair<double, double>;

std::string At(Point p) {
    return std::to_string(p.first) + " " + std::to_string(p.second);
}

// The visible button whose rectangle holds `p`, or null.
nlohmann::json ButtonAt(const nlohmann::json& state, Point p) {
    for (const auto& button : state["buttons"])
        if (Inside(button["rect"], p.first, p.second)) return button;
    return nullptr;
}

// A point of `tile` no higher tile and no button hides.
std::optional<Point> OpenPoint(const nlohmann::json& state, const nlohmann::json& tile) {
    return ShownPoint(state["board"], tile, [&](double x, double y) {
        return ButtonAt(state, {x, y}).is_null();
    });
}

// A point where a button lies over the board's top tile there, with the button's name.
std::optional<std::pair<Point, std::string>> ButtonOverATile(const nlohmann::json& state) {
    auto reached = [&](double x, double y) {
        const auto button = ButtonAt(state, {x, y});
        return button.is_object() && button["interactable"] == true;
    };
    for (const auto& tile : state["board"])
        if (const auto at = ShownPoint(state["board"], tile, reached))
            return std::make_pair(*at, ButtonAt(state, *at)["name"].get<std::string>());
    return std::nullopt;
}

bool Has(const nlohmann::json& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

}  // namespace

// The mouse resting over the level: a button rises, a free tile is ringed, a covered tile has
// the tiles over it glow for as long as the pointer stays, without a knock and without a pick;
// a button over a tile keeps the pointer to itself. Large tiles push the board's lowest row
// under the boosters, so one level shows all of it.
TEST(Hover, RaisesButtonsRingsFreeTilesAndLightsWhatCoversACoveredTile) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--render", "--screen", "540x960", "--dpi", "200", "--seed", "4",
                                  "--now", "2026-12-23T10:00:00+00:00"});
    for (const char* command : {"prefs set cfs-level- int 40", "prefs set option-largeTiles- int 1",
                                "wait 3", "press playBtn", "wait 1"})
        ASSERT_EQ(game.Send(command)["ok"], true) << command << ": " << game.LastLine();
    auto state = game.Send("state");
    ASSERT_EQ(state["state"], "Play");
    EXPECT_TRUE(state["hover"]["widget"].is_null());
    EXPECT_TRUE(state["hover"]["tile"].is_null()) << "nothing hovers before the pointer moves";

    const auto& pause = std::find_if(state["buttons"].begin(), state["buttons"].end(),
                                     [](const auto& b) { return b["name"] == "pauseBtn"; });
    ASSERT_NE(pause, state["buttons"].end());
    const auto& r = (*pause)["rect"];
    game.Send("hover " + At({r[0].get<double>() + r[2].get<double>() / 2,
                             r[1].get<double>() + r[3].get<double>() / 2}));
    EXPECT_EQ(game.Send("state")["hover"]["widget"], "pauseBtn");

    const auto free = std::find_if(state["board"].begin(), state["board"].end(), [&](auto& t) {
        return t["isLock"] == false && OpenPoint(state, t);
    });
    ASSERT_NE(free, state["board"].end());
    ASSERT_EQ(game.Send("hover " + At(*OpenPoint(state, *free)))["ok"], true) << game.LastLine();
    auto now = game.Send("state");
    EXPECT_TRUE(now["hover"]["widget"].is_null()) << "the button sinks back";
    ASSERT_TRUE(now["hover"]["tile"].is_object());
    EXPECT_EQ(Where(now["hover"]["tile"]), Where(*free));
    EXPECT_TRUE(Glowing(now["board"]).empty());

    const nlohmann::json covered = MostCovered(state["board"]);
    ASSERT_TRUE(covered.is_object());
    const auto point = OpenPoint(state, covered);
    ASSERT_TRUE(point);
    game.Send("hover " + At(*point));
    game.Send("wait 1.5");  // longer than a press's glow
    now = game.Send("state");
    EXPECT_TRUE(now["hover"]["tile"].is_null()) << "a covered tile is not ringed";
    EXPECT_EQ(Glowing(now["board"]), Over(state["board"], covered));
    EXPECT_FALSE(Has(now["sounds"], "locked")) << now["sounds"];
    EXPECT_TRUE(now["tray"].empty()) << "hovering picked a tile";
    const auto file = ScreenshotFolder() / "hover-cover-glow.png";
    std::filesystem::create_directories(file.parent_path());
    EXPECT_EQ(game.Send("screenshot " + file.string())["ok"], true) << game.LastLine();

    game.Send("hover none");
    game.Send("wait 0.5");
    now = game.Send("state");
    EXPECT_TRUE(Glowing(now["board"]).empty()) << "the glow fades once the pointer leaves";
    EXPECT_TRUE(now["hover"]["tile"].is_null());

    const auto under = ButtonOverATile(state);
    ASSERT_TRUE(under) << "no button lies over a tile";
    game.Send("hover " + At(under->first));
    game.Send("wait 0.5");
    now = game.Send("state");
    EXPECT_EQ(now["hover"]["widget"], under->second);
    EXPECT_TRUE(now["hover"]["tile"].is_null()) << "the button over the tile takes the hover";
    EXPECT_TRUE(Glowing(now["board"]).empty());

    // With "Show what covers a tile" off, hovering a covered tile lights nothing.
    ASSERT_EQ(game.Send("prefs set option-coverGlow- int 0")["ok"], true);
    game.Send("hover " + At(*point));
    game.Send("wait 0.5");
    EXPECT_TRUE(Glowing(game.Send("state")["board"]).empty());
}
