#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "PngPicture.h"
#include "e2e/GameProcess.h"

using engine::testing::Picture;
using engine::testing::ReadPng;
using tessera::testing::GameProcess;
using tessera::testing::SaveDir;
using tessera::testing::ScreenshotFolder;

namespace {

struct Box {
    int x0, y0, x1, y1;  // pixels, right and bottom excluded
    int Area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};
Box BoxOf(const nlohmann::json& rect) {
    const double x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + w),
            static_cast<int>(y + h)};
}
Box Overlap(Box a, Box b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
// The middle of a box, a fifth of its size in from each side: clear of rims and shadows.
Box Middle(Box b) {
    const int dx = (b.x1 - b.x0) / 5, dy = (b.y1 - b.y0) / 5;
    return {b.x0 + dx, b.y0 + dy, b.x1 - dx, b.y1 - dy};
}

// The share of the box's pixels that differ clearly between two pictures.
double ShareDiffering(const Picture& a, const Picture& b, Box box) {
    int differing = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) differing += a.At(x, y).Near(b.At(x, y), 24) ? 0 : 1;
    return box.Area() > 0 ? static_cast<double>(differing) / box.Area() : 0;
}

}  // namespace

// A picked tile flies from the top of the board down into the tray, past the booster buttons:
// it is seen over the button it crosses all the way, and a popup opened mid-flight (the pause)
// still covers it.
TEST(Flight, APickedTileIsSeenOverTheBoosterButtonsAndUnderAPopup) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--render", "--screen", "540x960", "--seed", "3"});
    const auto folder = ScreenshotFolder();
    std::filesystem::create_directories(folder);
    game.Send("wait 3");
    ASSERT_EQ(game.Send("press playBtn")["ok"], true);
    game.Send("wait 3");
    auto state = game.Send("state");
    ASSERT_EQ(state["state"], "Play");
    ASSERT_EQ(game.Send("screenshot " + (folder / "flight-before.png").string())["ok"], true);
    // The pause popup as it looks with nothing in flight.
    ASSERT_EQ(game.Send("key p")["ok"], true);
    game.Send("wait 1");
    ASSERT_EQ(game.Send("screenshot " + (folder / "flight-pause-alone.png").string())["ok"], true);
    ASSERT_EQ(game.Send("back")["ok"], true);
    game.Send("wait 1");
    ASSERT_EQ(game.Send("state")["state"], "Play");

    // The free tile highest on the screen: the longest way to the tray.
    const nlohmann::json* pick = nullptr;
    for (const auto& t : state["board"])
        if (!t["isLock"] && (!pick || t["rect"][1] < (*pick)["rect"][1])) pick = &t;
    ASSERT_NE(pick, nullptr);
    const Box from = BoxOf((*pick)["rect"]);
    ASSERT_EQ(game.Send("tap " + std::to_string((from.x0 + from.x1) / 2) + " " +
                        std::to_string((from.y0 + from.y1) / 2))["ok"],
              true);

    // Frame by frame until the tile lies mostly over a booster button.
    Box tile{}, crossed{};
    for (int frame = 0; frame < 24 && crossed.Area() == 0; ++frame) {
        state = game.Send("state");
        ASSERT_EQ(state["tray"].size(), 1u);
        tile = BoxOf(state["tray"][0]["rect"]);
        for (const auto& button : state["buttons"]) {
            const std::string name = button["name"];
            if (name != "undoBtn" && name != "refreshBtn" && name != "hintBtn") continue;
            if (const Box o = Overlap(tile, BoxOf(button["rect"])); 2 * o.Area() >= tile.Area())
                crossed = o;
        }
        if (crossed.Area() == 0) game.Send("step 1");
    }
    ASSERT_GT(crossed.Area(), 0) << "the flight never crossed a booster button";
    ASSERT_EQ(game.Send("screenshot " + (folder / "flight-over-booster.png").string())["ok"], true);
    const Picture before = ReadPng(folder / "flight-before.png");
    const Picture over = ReadPng(folder / "flight-over-booster.png");
    ASSERT_GT(over.width, 0);
    // Under the button the tile would leave the button's pixels as they were before the pick.
    EXPECT_GT(ShareDiffering(before, over, Middle(crossed)), 0.5);

    // The pause stops the flight where it is, under the popup's panel: the pause looks as it
    // does with nothing in flight.
    ASSERT_EQ(game.Send("key p")["ok"], true);
    game.Send("wait 1");
    state = game.Send("state");
    ASSERT_EQ(state["state"], "Pause");
    ASSERT_EQ(game.Send("screenshot " + (folder / "flight-under-pause.png").string())["ok"], true);
    const Picture alone = ReadPng(folder / "flight-pause-alone.png");
    const Picture paused = ReadPng(folder / "flight-under-pause.png");
    EXPECT_LT(ShareDiffering(alone, paused, Middle(BoxOf(state["tray"][0]["rect"]))), 0.05);
}
