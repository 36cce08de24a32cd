#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;
using tessera::testing::ScreenshotFolder;

namespace {

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
    double bottom() const { return y + h; }
};
Rect RectOf(const nlohmann::json& r) {
    return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}
Rect ButtonRect(const nlohmann::json& state, const std::string& name) {
    for (const auto& button : state["buttons"])
        if (button["name"] == name) return RectOf(button["rect"]);
    ADD_FAILURE() << "no button " << name;
    return {};
}
std::string At(double x, double y) {
    return std::to_string(x) + " " + std::to_string(y);
}

struct Shape {
    int width, height;
    // The edges a notch, rounded corners and a home indicator cover, pixels.
    int top = 0, bottom = 0, left = 0, right = 0;
    std::string Name() const {
        std::string name = std::to_string(width) + "x" + std::to_string(height);
        if (top || bottom || left || right)
            name += "-insets-" + std::to_string(top) + "-" + std::to_string(right) + "-" +
                    std::to_string(bottom) + "-" + std::to_string(left);
        return name;
    }
    std::string Resize() const {
        return "resize " + std::to_string(width) + " " + std::to_string(height) + " " +
               std::to_string(top) + " " + std::to_string(right) + " " + std::to_string(bottom) +
               " " + std::to_string(left);
    }
    // Screen pixels per design pixel: the design screen fits in the safe area.
    double Scale() const {
        return std::min({width / 1080.0, height / 1920.0, (width - left - right) / 1080.0,
                         (height - top - bottom) / 1920.0});
    }
};

// Every control a finger can reach lies inside the safe area.
void ExpectControlsInTheSafeArea(const nlohmann::json& state, const Shape& shape) {
    for (const auto& button : state["buttons"]) {
        if (!button["interactable"].get<bool>()) continue;
        const Rect r = RectOf(button["rect"]);
        EXPECT_GE(r.x, shape.left - 0.5) << button;
        EXPECT_LE(r.x + r.w, shape.width - shape.right + 0.5) << button;
        EXPECT_GE(r.y, shape.top - 0.5) << button;
        EXPECT_LE(r.bottom(), shape.height - shape.bottom + 0.5) << button;
    }
}

// Where the HUD leaves the board and the tray their room on this screen: below the top bar (340
// design pixels from the top of the safe area), above the boosters, which stand just above the
// banner, and the tray between them and the banner at the bottom of the safe area, just clear of
// the home indicator; nothing under a covered edge.
void ExpectBoardAndTrayInTheirRoom(const nlohmann::json& state, const Shape& shape) {
    ASSERT_EQ(state["screen"], nlohmann::json::array({shape.width, shape.height}));
    const double scale = shape.Scale();
    const double hudBottom = shape.top + 340 * scale;
    const Rect undo = ButtonRect(state, "undoBtn");
    const Rect banner = ButtonRect(state, "adBanner");
    EXPECT_NEAR(ButtonRect(state, "pauseBtn").y, shape.top + 64 * scale, 0.5)
        << "the top bar is not at the top of the safe area";
    EXPECT_NEAR(undo.bottom(), banner.y - 290 * scale, 0.5)
        << "the boosters are not just above the banner";
    EXPECT_NEAR(banner.bottom(), shape.height - shape.bottom, 0.5)
        << "the banner is not at the bottom of the safe area";
    EXPECT_NEAR(banner.w, shape.width - shape.left - shape.right, 0.5);
    ExpectControlsInTheSafeArea(state, shape);
    for (const char* booster : {"undoBtn", "refreshBtn", "hintBtn"})
        EXPECT_LE(ButtonRect(state, booster).bottom(), banner.y + 0.5) << booster;
    for (const auto& tile : state["board"]) {
        const Rect r = RectOf(tile["rect"]);
        EXPECT_GE(r.x, shape.left - 0.5) << tile;
        EXPECT_LE(r.x + r.w, shape.width - shape.right + 0.5) << tile;
        EXPECT_GE(r.y, hudBottom - 0.5) << tile;
        EXPECT_LE(r.bottom(), undo.y + 0.5) << tile;
    }
    for (const auto& tile : state["tray"]) {
        const Rect r = RectOf(tile["rect"]);
        EXPECT_GE(r.x, shape.left - 0.5) << tile;
        EXPECT_LE(r.x + r.w, shape.width - shape.right + 0.5) << tile;
        EXPECT_GE(r.y, undo.bottom() - 0.5) << tile;
        EXPECT_LE(r.bottom(), banner.y + 0.5) << tile;
    }
}

// A free tile whose picture the tray does not hold yet, so no triple clears.
nlohmann::json FreshFreeTile(const nlohmann::json& state) {
    std::set<int> held;
    for (const auto& tile : state["tray"]) held.insert(tile["id"].get<int>());
    for (const auto& tile : state["board"])
        if (!tile["isLock"].get<bool>() && !held.contains(tile["id"].get<int>())) return tile;
    return nullptr;
}

bool TrayHolds(const nlohmann::json& state, const nlohmann::json& tile) {
    return std::any_of(state["tray"].begin(), state["tray"].end(),
                       [&](const auto& t) { return t["pos"] == tile["pos"]; });
}

}  // namespace

// A phone turned and a window resized in the middle of a level: portrait, then landscape, then
// phones of 9:19.5 and 9:21, then 9:16 with a notch and a home indicator and landscape with the
// notch on the left. Each time a tile is tapped and the screen changes while it flies; it still
// lands in the tray, the board and the tray are refitted at once into the room the HUD leaves
// them (not when the next level is built), the banner hugs the bottom of the safe area, every
// control keeps out of the covered edges, and the next tap, at a position `state` gives on the
// new screen, picks the tile under it. A picture of each shape stays in the screenshot folder.
TEST(Resize, MidLevelTheBoardAndTrayRefitAndTapsPickTheTilesUnderThem) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--render", "--screen", "540x960", "--seed", "7", "--now",
                                  "2026-12-23T10:00:00+00:00"});
    for (const char* command :
         {"prefs set cfs-level- int 40", "wait 3", "press playBtn", "wait 1.5"})
        ASSERT_EQ(game.Send(command)["ok"], true) << command << ": " << game.LastLine();
    auto state = game.Send("state");
    ASSERT_EQ(state["state"], "Play");
    ExpectBoardAndTrayInTheirRoom(state, {540, 960});

    const std::filesystem::path folder = ScreenshotFolder();
    std::filesystem::create_directories(folder);
    // The 9:19.5 phone has a notch and a home indicator (47 and 34 of its 844 CSS pixels).
    for (const Shape shape : {Shape{960, 540}, Shape{540, 1170, 65, 47}, Shape{540, 1260},
                              Shape{540, 960, 47, 34}, Shape{960, 540, 0, 21, 47}}) {
        SCOPED_TRACE(shape.Name());
        const auto tile = FreshFreeTile(state);
        ASSERT_TRUE(tile.is_object()) << "no free tile left to tap";
        const Rect r = RectOf(tile["rect"]);
        ASSERT_EQ(game.Send("tap " + At(r.cx(), r.cy()))["ok"], true);
        ASSERT_EQ(game.Send(shape.Resize())["ok"], true) << game.LastLine();
        ASSERT_EQ(game.Send("wait 0.6")["ok"], true);
        state = game.Send("state");
        EXPECT_TRUE(TrayHolds(state, tile)) << "the tap did not pick " << tile;
        ExpectBoardAndTrayInTheirRoom(state, shape);
        const auto shot = folder / ("resized-level-" + shape.Name() + ".png");
        EXPECT_EQ(game.Send("screenshot " + shot.string())["ok"], true) << game.LastLine();
    }
    const auto last = FreshFreeTile(state);
    ASSERT_TRUE(last.is_object());
    const Rect r = RectOf(last["rect"]);
    ASSERT_EQ(game.Send("tap " + At(r.cx(), r.cy()))["ok"], true);
    ASSERT_EQ(game.Send("wait 0.6")["ok"], true);
    EXPECT_TRUE(TrayHolds(game.Send("state"), last));
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

// A notch, rounded corners and a home indicator cover no control of any screen: on a 9:16 phone
// with a notch (the design screen drawn smaller below it), turned with the notch on the left, and
// on a tall phone, every control a finger can reach on the main menu, settings, options, themes,
// the level and the pause menu lies inside the safe area.
TEST(Resize, EveryScreenKeepsItsControlsInsideTheSafeArea) {
    struct Screen {
        const char* name;
        std::vector<std::string> commands;  // from the screen before
        std::vector<std::string> buttons;   // among those checked
    };
    const std::vector<Screen> screens = {
        {"menu", {"wait 3"}, {"dailyBtn", "settingBtn", "playBtn", "themeBtn"}},
        {"settings", {"press settingBtn", "wait 0.6"}, {"settingCloseBtn", "optionsBtn"}},
        {"options", {"press optionsBtn", "wait 0.6"}, {"optionsCloseBtn"}},
        {"themes",
         {"back", "wait 0.6", "back", "wait 0.6", "press themeBtn", "wait 0.6"},
         {"themesCloseBtn", "themeTab", "skinTab"}},
        {"level",
         {"back", "wait 0.6", "press playBtn", "wait 1.5"},
         {"pauseBtn", "undoBtn", "refreshBtn", "hintBtn", "adBanner"}},
        {"pause", {"press pauseBtn", "wait 0.6"}, {"continueBtn", "homeBtn"}},
    };
    for (const Shape shape :
         {Shape{540, 960, 47, 34}, Shape{960, 540, 0, 21, 47}, Shape{540, 1170, 65, 47}}) {
        SCOPED_TRACE(shape.Name());
        SaveDir dir;
        GameProcess game(
            dir.path(),
            {"--screen", std::to_string(shape.width) + "x" + std::to_string(shape.height), "--seed",
             "7", "--now", "2026-12-23T10:00:00+00:00"});
        ASSERT_EQ(game.Send(shape.Resize())["ok"], true) << game.LastLine();
        for (const Screen& screen : screens) {
            SCOPED_TRACE(screen.name);
            for (const auto& command : screen.commands)
                ASSERT_EQ(game.Send(command)["ok"], true) << command << ": " << game.LastLine();
            const auto state = game.Send("state");
            for (const auto& name : screen.buttons) {
                const auto& buttons = state["buttons"];
                EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(),
                                        [&](const nlohmann::json& b) {
                                            return b["name"] == name &&
                                                   b["interactable"].get<bool>();
                                        }))
                    << name << " is not there to press";
            }
            ExpectControlsInTheSafeArea(state, shape);
        }
        EXPECT_EQ(game.Send("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
}

// With "Large tiles" on, a board scrolled by a drag stays scrolled where the player left it when
// the phone's shape changes, as far as the new band lets it: at 9:19.5 the band's middle stands
// (1170 - 960) / 2 px lower and the band that much taller each way, so the whole board moves
// down by 105 px, give or take what the smaller overflow clamps off its scroll (at most 105 px).
// Its tiles keep their size and places on it. A tap then picks the tile under it.
TEST(Resize, AScrolledLargeTilesBoardKeepsItsScrollAndItsTaps) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--screen", "540x960", "--dpi", "200", "--seed", "4"});
    for (const char* command : {"prefs set cfs-level- int 40", "prefs set option-largeTiles- int 1",
                                "wait 3", "press playBtn", "wait 1"})
        ASSERT_EQ(game.Send(command)["ok"], true) << command << ": " << game.LastLine();
    auto state = game.Send("state");
    ASSERT_EQ(state["state"], "Play");
    const double bandTop = ButtonRect(state, "pauseBtn").bottom();
    const double bandBottom = ButtonRect(state, "undoBtn").y;
    const nlohmann::json* grabbed = nullptr;
    for (const auto& tile : state["board"]) {
        const Rect r = RectOf(tile["rect"]);
        if (!tile["isLock"].get<bool>() && r.y > bandTop + 100 && r.bottom() < bandBottom - 100)
            grabbed = &tile;
    }
    ASSERT_NE(grabbed, nullptr);
    const Rect from = RectOf((*grabbed)["rect"]);
    game.Send("touch began " + At(from.cx(), from.cy()));
    for (int step = 1; step <= 6; ++step)
        game.Send("touch moved " + At(from.cx(), from.cy() - 10 * step));
    game.Send("touch ended " + At(from.cx(), from.cy() - 60));
    game.Send("wait 0.6");
    const auto scrolled = game.Send("state");
    ASSERT_TRUE(scrolled["tray"].empty()) << "the drag picked a tile";
    ASSERT_NE(RectOf(scrolled["board"][0]["rect"]).y, RectOf(state["board"][0]["rect"]).y)
        << "the board did not scroll";

    ASSERT_EQ(game.Send("resize 540 1170")["ok"], true) << game.LastLine();
    const auto turned = game.Send("state");
    ASSERT_EQ(turned["board"].size(), scrolled["board"].size());
    const double moved =
        RectOf(turned["board"][0]["rect"]).y - RectOf(scrolled["board"][0]["rect"]).y;
    EXPECT_GE(moved, -0.5);
    EXPECT_LE(moved, 210 + 0.5);
    for (size_t i = 0; i < turned["board"].size(); ++i) {
        const Rect before = RectOf(scrolled["board"][i]["rect"]);
        const Rect after = RectOf(turned["board"][i]["rect"]);
        EXPECT_NEAR(after.x, before.x, 0.5) << i;
        EXPECT_NEAR(after.y, before.y + moved, 0.5) << i;
        EXPECT_NEAR(after.w, before.w, 0.5) << i;
    }

    const double top = ButtonRect(turned, "pauseBtn").bottom();
    const double bottom = ButtonRect(turned, "undoBtn").y;
    const nlohmann::json* target = nullptr;
    for (const auto& tile : turned["board"]) {
        const Rect r = RectOf(tile["rect"]);
        if (!tile["isLock"].get<bool>() && r.y > top + 50 && r.bottom() < bottom - 50)
            target = &tile;
    }
    ASSERT_NE(target, nullptr);
    const Rect to = RectOf((*target)["rect"]);
    ASSERT_EQ(game.Send("tap " + At(to.cx(), to.cy()))["ok"], true);
    ASSERT_EQ(game.Send("wait 0.6")["ok"], true);
    EXPECT_TRUE(TrayHolds(game.Send("state"), *target));
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}
