/*
 * Drives a running game by text commands and judges it by the JSON replies and the PNG files it
 * writes. The first test walks one game from screen to screen, so its table of shots works as a
 * route: each entry starts where the previous one ended. The second plays three levels at two
 * screen sizes and measures tile rectangles, scaled back to a width of 1080 so that both sizes
 * share the same limits. A failed command or missing state ends the test at once, since later
 * steps depend on it, while wrong details are collected and the run goes on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;
using tessera::testing::ScreenshotFolder;
using tessera::testing::TextsNamed;

namespace {

struct PngSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// Width and height from the IHDR chunk; zero when the file is not a PNG.
PngSize ReadPngSize(const std::filesystem::path& file) {
    // The first 24 bytes are enough: 8 of signature, 4 of chunk length, 4 of chunk type, then 4
    // each of width and height. A missing or shorter file fails the read and gives 0x0, which the
    // caller's size checks reject.
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {};
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, header) ||
        std::string(header + 12, header + 16) != "IHDR")
        return {};
    // PNG stores numbers with the high byte first. Each byte is widened to uint32_t before the
    // shift, so a high byte of 0x80 or more does not land in the sign bit of an int. Bytes 0, 0,
    // 2, 28 give 2 * 256 + 28 = 540.
    auto be32 = [&](int at) {
        return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 |
               uint32_t{header[at + 2]} << 8 | uint32_t{header[at + 3]};
    };
    return {be32(16), be32(20)};
}

// Looks at the name alone, so a button that is listed but cannot be pressed still counts.
bool HasButton(const nlohmann::json& state, const std::string& name) {
    const auto& buttons = state["buttons"];
    return std::any_of(buttons.begin(), buttons.end(),
                       [&](const auto& b) { return b["name"] == name; });
}

struct Shot {
    std::string name;
    std::vector<std::string> commands;  // from the previous shot's screen to this one
    std::vector<std::string> buttons;
    std::map<std::string, std::string> texts;  // node name -> text; an empty text: only present
    // Asked again after each extra frame until it holds; the default accepts the first state, for
    // screens that are up once their commands have run.
    std::function<bool(const nlohmann::json&)> ready = [](const nlohmann::json&) { return true; };
};

}  // namespace

// Each shot goes through the same steps: send its commands, wait until it is ready, check buttons
// and texts, then save and measure the picture.
TEST(Screenshots, EveryScreenIsDrawnWithItsMainElements) {
    const std::filesystem::path folder = ScreenshotFolder();
    std::filesystem::create_directories(folder);
    // The order matters, and an entry must first leave the screen before it. For example, "themes"
    // sends "back" twice because "rate" was opened on top of the settings, and themeBtn is on the
    // main menu below both.
    const std::vector<Shot> shots = {
        {"loading",
         {"step 20"},
         {},
         {{"Title", "Tessera"}, {"Percent", ""}},
         [](const auto& s) { return s["loading"].is_object(); }},
        {"main-menu",
         {"wait 3"},
         {"playBtn", "settingBtn", "themeBtn", "dailyBtn", "giftBtn", "rateBtn"},
         {{"Title", "Tessera"}, {"LevelNumber", "1"}}},
        {"settings",
         {"press settingBtn", "wait 0.5"},
         {"settingCloseBtn", "themesBtn", "settingRateBtn", "optionsBtn", "policyBtn"},
         {{"Title", "Settings"}}},
        {"options",
         {"press optionsBtn", "wait 0.5"},
         {"optionsCloseBtn"},
         {{"Title", "Options"}, {"Label", "Tray warning"}}},
        {"rate",
         {"back", "wait 0.5", "press settingRateBtn", "wait 0.5"},
         {"laterBtn", "rateBtn"},
         {{"Title", "Enjoying Tessera?"}, {"Description", ""}}},
        {"themes",
         {"back", "wait 0.5", "back", "wait 0.5", "press themeBtn", "wait 0.5"},
         {"themesCloseBtn", "themeTab", "skinTab", "theme0", "theme5"},
         {{"Title", "Make it yours"}}},
        {"themes-skins",
         {"press skinTab", "wait 0.5"},
         {"themesCloseBtn", "skin0", "skin6"},
         {{"Title", "Make it yours"}}},
        {"daily-reward",
         {"back", "wait 0.5", "press dailyBtn", "wait 0.5"},
         {"closeBtn", "collectBtn", "Day1"},
         {{"Title", "Daily Rewards"}, {"Subtitle", ""}}},
        {"gift-offer",
         {"back", "wait 0.5", "press giftBtn", "wait 0.5"},
         {"yesBtn", "noBtn"},
         {{"Title", "Gift!"}, {"Description", "Watch Video to get x2 items"}}},
        {"toast",
         {"press yesBtn", "wait 0.5"},
         {"playBtn"},
         {{"Text", "Load Video Failed!"}},
         [](const auto& s) { return !s["toasts"].empty() && !TextsNamed(s, "Text").empty(); }},
        {"play",
         {"wait 2", "press playBtn", "wait 0.5"},
         {"pauseBtn", "undoBtn", "refreshBtn", "hintBtn"},
         {{"LevelText", "Level 1"}}},
        {"pause",
         {"press pauseBtn", "wait 0.5"},
         {"continueBtn", "restartBtn", "homeBtn", "pauseSettingBtn"},
         {{"Title", "Paused"}}},
    };

    // Declared before the game, so it is destroyed after it and outlives the process that uses its
    // path.
    SaveDir dir;
    // Half the phone size keeps the software drawing of every frame quick. No video ever loads, so
    // the gift offer ends in the warning toast.
    GameProcess game(dir.path(),
                     {"--render", "--screen", "540x960", "--seed", "3", "--now",
                      "2026-12-23T10:00:00+00:00", "--ad-fill", "0", "--ad-latency", "0.1"});
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        for (const auto& command : shot.commands)
            ASSERT_EQ(game.Send(command)["ok"], true) << command << ": " << game.LastLine();
        auto state = game.Send("state");
        // Steps one frame at a time, at most 120, and reads a new state after each. A screen that
        // is ready already costs no extra frame.
        for (int frame = 0; frame < 120 && !shot.ready(state); ++frame) {
            game.Send("step 1");
            state = game.Send("state");
        }
        // The loop also ends when its frames run out, so the condition is asked once more here.
        ASSERT_TRUE(shot.ready(state)) << game.LastLine();
        for (const auto& button : shot.buttons) EXPECT_TRUE(HasButton(state, button)) << button;
        for (const auto& [node, text] : shot.texts) {
            const std::vector<std::string> shown = TextsNamed(state, node);
            ASSERT_FALSE(shown.empty()) << node << " in " << state["texts"];
            // Several nodes can share a name, such as "Label" on the options screen, so one of
            // them showing the text is enough.
            if (!text.empty()) {
                EXPECT_THAT(shown, ::testing::Contains(text)) << node;
            }
        }

        const std::filesystem::path file = folder / (shot.name + ".png");
        // Without this, a picture left by an earlier run could pass the size checks below.
        // Removing a file that does not exist is not an error.
        std::filesystem::remove(file);
        ASSERT_EQ(game.Send("screenshot " + file.string())["ok"], true) << game.LastLine();
        const PngSize size = ReadPngSize(file);
        EXPECT_EQ(size.width, 540u);
        EXPECT_EQ(size.height, 960u);
        // A flat single-colour frame compresses to a few kilobytes.
        EXPECT_GT(std::filesystem::file_size(file), 10'000u);
    }
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

// Boards fitted to the screen, as a player sees them at both phone sizes: level 1's few tiles
// twice the size every small board used to get, and the tall boards of levels 100 and 800 across
// the width with tiles of at least 120 px at 1080 across (60 at 540); the tray's slots keep
// their size whatever the board's. The pictures stay in the screenshot folder.
TEST(Screenshots, BoardsUseTheScreenAndTheTrayKeepsItsSize) {
    const std::filesystem::path folder = ScreenshotFolder();
    std::filesystem::create_directories(folder);
    struct Screen {
        int width, height;
    };
    for (const Screen screen : {Screen{540, 960}, Screen{1080, 1920}}) {
        const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        SCOPED_TRACE(size);
        // 0.5 at 540 across and 1 at 1080. Limits given for 1080 are multiplied by it, and
        // measured widths are divided by it.
        const float scale = static_cast<float>(screen.width) / 1080;
        SaveDir dir;
        GameProcess game(dir.path(), {"--render", "--screen", size, "--seed", "3"});
        ASSERT_EQ(game.Send("wait 3")["ok"], true);
        for (const int level : {1, 100, 800}) {
            SCOPED_TRACE(level);
            // The plain literals are wrapped in std::string because a braced list in a range-for
            // needs elements of one type.
            for (const std::string& command :
                 {"prefs set cfs-level- int " + std::to_string(level), std::string("wait 0.2"),
                  std::string("press playBtn"), std::string("wait 1.5")})
                ASSERT_EQ(game.Send(command)["ok"], true) << command << ": " << game.LastLine();
            // Taken before the tap below, so the picture shows the board with no tile removed.
            const std::filesystem::path file =
                folder / ("board-level" + std::to_string(level) + "-" + size + ".png");
            ASSERT_EQ(game.Send("screenshot " + file.string())["ok"], true) << game.LastLine();

            auto state = game.Send("state");
            ASSERT_EQ(state["level"], level);
            // This refers into state, as do the tile and rectangle picked from it below, so they
            // must not be used once state is read again after the tap.
            const auto& board = state["board"];
            ASSERT_FALSE(board.empty());
            // Starting values beyond any real position, so the first tile replaces all three; the
            // board was just checked not to be empty.
            float smallest = 1e9f, left = 1e9f, right = -1e9f;
            for (const auto& tile : board) {
                const auto& r = tile["rect"];
                smallest = std::min(smallest, r[2].get<float>());
                left = std::min(left, r[0].get<float>());
                right = std::max(right, r[0].get<float>() + r[2].get<float>());
            }
            EXPECT_GE(smallest, 120 * scale);
            EXPECT_GE(left, 0);
            EXPECT_LE(right, static_cast<float>(screen.width));
            // 243 is twice the tray's 121.5. At 540 across a tile measures about 121.5 px, and
            // 121.5 / 0.5 = 243; the tolerance of 2 is then 1 px on screen.
            if (level == 1) {
                EXPECT_NEAR(smallest / scale, 243, 2);
            } else {
                // The span from the leftmost edge to the rightmost must pass 459 px at 540 across,
                // or 918 at 1080.
                EXPECT_GT(right - left, 0.85f * static_cast<float>(screen.width));
            }

            // One tile into the tray: it lands at the tray's size, 121.5 px at 1080 across.
            const auto& free = *std::find_if(board.begin(), board.end(),
                                             [](const auto& t) { return !t["isLock"]; });
            const auto& r = free["rect"];
            // Taps the tile's centre, worked out from its left, top, width and height.
            const float x = r[0].get<float>() + r[2].get<float>() / 2;
            const float y = r[1].get<float>() + r[3].get<float>() / 2;
            ASSERT_EQ(game.Send("tap " + std::to_string(x) + " " + std::to_string(y))["ok"], true);
            // Gives the tile time to reach the tray, so its settled size is measured.
            ASSERT_EQ(game.Send("wait 0.6")["ok"], true);
            state = game.Send("state");
            ASSERT_EQ(state["tray"].size(), 1u) << game.LastLine();
            EXPECT_NEAR(state["tray"][0]["rect"][2].get<float>() / scale, 121.5f, 1);

            // Goes back through the pause menu to the home screen, where the next level's "press
            // playBtn" has to start.
            for (const char* command : {"press pauseBtn", "wait 0.5", "press homeBtn", "wait 1"})
                ASSERT_EQ(game.Send(command)["ok"], true) << command << ": " << game.LastLine();
        }
        EXPECT_EQ(game.Send("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
}
