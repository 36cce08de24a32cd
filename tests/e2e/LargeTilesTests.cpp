#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "PngPicture.h"
#include "e2e/GameProcess.h"

using engine::testing::Picture;
using engine::testing::ReadPng;
using tessera::testing::GameProcess;
using tessera::testing::SaveDir;
using tessera::testing::ScreenshotFolder;

namespace {

std::string At(double x, double y) {
    return std::to_string(x) + " " + std::to_string(y);
}

struct Rect {
    double x, y, w, h;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};
Rect RectOf(const nlohmann::json& tile) {
    const auto& r = tile["rect"];
    return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}

// A free tile lying wholly inside the screen's middle band, where no HUD button is.
nlohmann::json FreeTileInView(const nlohmann::json& state) {
    for (const auto& tile : state["board"]) {
        const Rect r = RectOf(tile);
        if (!tile["isLock"].get<bool>() && r.x > 20 && r.x + r.w < 1060 && r.y > 420 &&
            r.y + r.h < 1200)
            return tile;
    }
    return nullptr;
}

// How many pixels of rows [top, bottom) differ between two pictures of one size.
int Differing(const Picture& a, const Picture& b, int top, int bottom) {
    int differing = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < a.width; ++x) {
            const size_t i = static_cast<size_t>(y * a.width + x);
            differing += a.argb.at(i) != b.argb.at(i) ? 1 : 0;
        }
    return differing;
}

}  // namespace

// With "Large tiles" switched on in the options page, a tall board's tiles are drawn at least a
// fingertip (9 mm at the screen's 403 dpi: 143 px) wide; the board, now larger than its band,
// follows a drag without a pick, and a tap afterwards picks the tile under the finger.
TEST(LargeTiles, TilesOfAFingertipScrollByDragAndATapStillPicks) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "3", "--screen", "1080x1920", "--dpi", "403"});
    ASSERT_EQ(game.Send("wait 3")["ok"], true);
    for (const char* command : {"press settingBtn", "wait 0.5", "press optionsBtn", "wait 0.5"})
        ASSERT_EQ(game.Send(command)["ok"], true) << command << ": " << game.LastLine();
    auto state = game.Send("state");
    const auto row = std::find_if(state["controls"].begin(), state["controls"].end(),
                                  [](const auto& c) { return c["name"] == "largeTiles"; });
    ASSERT_NE(row, state["controls"].end()) << state["controls"];
    EXPECT_EQ((*row)["value"], false);
    const Rect r = {(*row)["rect"][0].get<double>(), (*row)["rect"][1].get<double>(),
                    (*row)["rect"][2].get<double>(), (*row)["rect"][3].get<double>()};
    ASSERT_EQ(game.Send("tap " + At(r.cx(), r.cy()))["ok"], true);
    EXPECT_EQ(game.Send("state")["options"]["largeTiles"], true);
    for (const char* command : {"back", "wait 0.5", "back", "wait 0.5",
                                "prefs set cfs-level- int 800", "press playBtn", "wait 1.5"})
        ASSERT_EQ(game.Send(command)["ok"], true) << command << ": " << game.LastLine();

    state = game.Send("state");
    ASSERT_EQ(state["state"], "Play");
    ASSERT_FALSE(state["board"].empty());
    double smallest = 1e9;
    for (const auto& tile : state["board"]) smallest = std::min(smallest, RectOf(tile).w);
    EXPECT_NEAR(smallest, 9 / 25.4 * 403, 0.5);

    // A drag that starts on a free tile: 60 px up, in steps, past the tap slop at once.
    const auto grabbed = FreeTileInView(state);
    ASSERT_TRUE(grabbed.is_object());
    const Rect from = RectOf(grabbed);
    ASSERT_EQ(game.Send("touch began " + At(from.cx(), from.cy()))["ok"], true);
    for (int step = 1; step <= 6; ++step)
        ASSERT_EQ(game.Send("touch moved " + At(from.cx(), from.cy() - 10 * step))["ok"], true);
    ASSERT_EQ(game.Send("touch ended " + At(from.cx(), from.cy() - 60))["ok"], true);
    ASSERT_EQ(game.Send("wait 0.6")["ok"], true);
    auto dragged = game.Send("state");
    EXPECT_TRUE(dragged["tray"].empty()) << "a drag picked a tile";
    ASSERT_EQ(dragged["board"].size(), state["board"].size());
    for (size_t i = 0; i < state["board"].size(); ++i) {
        EXPECT_NEAR(RectOf(dragged["board"][i]).y, RectOf(state["board"][i]).y - 60, 0.5) << i;
        EXPECT_NEAR(RectOf(dragged["board"][i]).x, RectOf(state["board"][i]).x, 0.5) << i;
    }

    // A tap on a free tile where it now lies picks that tile.
    const auto target = FreeTileInView(dragged);
    ASSERT_TRUE(target.is_object());
    const Rect to = RectOf(target);
    ASSERT_EQ(game.Send("tap " + At(to.cx(), to.cy()))["ok"], true);
    ASSERT_EQ(game.Send("wait 0.6")["ok"], true);
    const auto picked = game.Send("state");
    ASSERT_EQ(picked["tray"].size(), 1u) << game.LastLine();
    EXPECT_EQ(picked["tray"][0]["pos"], target["pos"]);
    EXPECT_EQ(picked["board"].size(), dragged["board"].size() - 1);
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

// A scrolled board is drawn only inside its band: between the band's lower edge and the booster
// buttons nothing changes as it scrolls, where its lowest row showed before. The pictures stay
// in the screenshot folder.
TEST(LargeTiles, AScrolledBoardIsDrawnOnlyInsideItsBand) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--render", "--screen", "540x960", "--dpi", "200", "--seed", "4",
                                  "--now", "2026-12-23T10:00:00+00:00"});
    for (const char* command : {"prefs set cfs-level- int 40", "prefs set option-largeTiles- int 1",
                                "wait 3", "press playBtn", "wait 1"})
        ASSERT_EQ(game.Send(command)["ok"], true) << command << ": " << game.LastLine();
    const auto state = game.Send("state");
    double lowest = 0;
    for (const auto& tile : state["board"])
        lowest = std::max(lowest, RectOf(tile).y + RectOf(tile).h);
    // The band ends at 65 % of the height (624 px), the boosters begin at 645 px.
    ASSERT_GT(lowest, 640) << "the lowest row does not reach below the band";

    const std::filesystem::path folder = ScreenshotFolder();
    std::filesystem::create_directories(folder);
    const auto before = folder / "large-tiles-band-top.png";
    const auto after = folder / "large-tiles-band-scrolled.png";
    ASSERT_EQ(game.Send("screenshot " + before.string())["ok"], true) << game.LastLine();
    const auto grabbed = FreeTileInView(state);
    ASSERT_TRUE(grabbed.is_object());
    const Rect from = RectOf(grabbed);
    game.Send("touch began " + At(from.cx(), from.cy()));
    for (int step = 1; step <= 6; ++step)
        game.Send("touch moved " + At(from.cx(), from.cy() - 10 * step));
    game.Send("touch ended " + At(from.cx(), from.cy() - 60));
    game.Send("wait 0.6");
    ASSERT_TRUE(game.Send("state")["tray"].empty()) << "the drag picked a tile";
    ASSERT_EQ(game.Send("screenshot " + after.string())["ok"], true) << game.LastLine();

    const Picture a = ReadPng(before), b = ReadPng(after);
    ASSERT_EQ(a.width, 540);
    ASSERT_EQ(b.height, 960);
    EXPECT_GT(Differing(a, b, 400, 600), 1000) << "the board did not scroll";
    EXPECT_EQ(Differing(a, b, 626, 644), 0) << "the board is drawn below its band";
}
