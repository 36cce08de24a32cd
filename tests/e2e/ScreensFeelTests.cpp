#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;
using tessera::testing::TextsNamed;

namespace {

// Where the pictures stay after the run, as the screenshot test keeps them.
std::filesystem::path ScreenshotFolder() {
    if (const char* env = std::getenv("TESSERA_SCREENSHOTS"); env && *env) return env;
    return std::filesystem::path(TESSERA_BINARY).parent_path() / "screenshots";
}

void Shoot(GameProcess& game, const std::string& name, const std::string& size) {
    const std::filesystem::path folder = ScreenshotFolder();
    std::filesystem::create_directories(folder);
    const std::string file = (folder / (name + "-" + size + ".png")).string();
    EXPECT_EQ(game.Send("screenshot " + file)["ok"], true) << game.LastLine();
}

std::vector<std::string> Options(const std::string& size) {
    return {"--render",
            "--screen",
            size,
            "--seed",
            "3",
            "--now",
            "2026-12-23T10:00:00+00:00",
            "--ad-latency",
            "0.2",
            "--ad-seconds",
            "0.5"};
}

// The amounts the visible reward tiles say, left to right.
std::vector<std::string> Amounts(const nlohmann::json& complete) {
    std::vector<std::string> amounts;
    for (const auto& tile : complete["rewards"]) amounts.push_back(tile["amount"]);
    return amounts;
}

struct PaidCase {
    int level;                         // the level won
    std::vector<std::string> amounts;  // what the screen shows, from its first visible frame
    const char* shot;
};

}  // namespace

// From the first frame the screen is visible until it has settled, it shows exactly the tiles
// of what is paid, each with its amount, a lone tile centred, the caption only over tiles; after
// the doubling video each tile says the doubled amount.
TEST(CompleteScreen, ShowsExactlyWhatIsPaidFromItsFirstFrame) {
    const std::vector<PaidCase> cases = {
        {1, {"+1", "+1", "+1"}, "complete-three"},
        {3, {}, "complete-none"},
        {4, {"+1"}, "complete-one"},
    };
    for (const std::string size : {"540x960", "1080x1920"}) {
        SaveDir dir;
        GameProcess game(dir.path(), Options(size));
        // Rated already, so no rate popup covers the screen after winning into level 5.
        ASSERT_EQ(game.Send("prefs set key-rate- int 1")["ok"], true);
        game.Send("wait 3");
        for (const PaidCase& c : cases) {
            SCOPED_TRACE(size + " level " + std::to_string(c.level));
            ASSERT_EQ(game.Send("prefs set cfs-level- int " + std::to_string(c.level))["ok"], true);
            ASSERT_EQ(game.Send("press playBtn")["ok"], true) << game.LastLine();
            game.Send("wait 1.5");
            ASSERT_EQ(game.Send("bot")["state"], "GameComplete") << game.LastLine();
            auto state = game.Send("state");
            int frames = 0;
            while (frames < 120 && !state["complete"].is_object()) {
                game.Send("step 1");
                state = game.Send("state");
                ++frames;
            }
            ASSERT_TRUE(state["complete"].is_object());
            for (int frame = 0; frame < 40; ++frame) {
                const bool seen = !TextsNamed(state, "Title").empty();
                if (seen) {
                    EXPECT_EQ(Amounts(state["complete"]), c.amounts) << "frame " << frame;
                    EXPECT_EQ(TextsNamed(state, "RewardsCaption").size(),
                              c.amounts.empty() ? 0u : 1u)
                        << "frame " << frame;
                }
                if (frame == 3) Shoot(game, c.shot + std::string("-fading-in"), size);
                game.Send("step 1");
                state = game.Send("state");
            }
            game.Send("wait 2");
            state = game.Send("state");
            EXPECT_EQ(Amounts(state["complete"]), c.amounts);
            if (c.amounts.size() == 1) {
                // A lone tile stands in the middle of the screen.
                const auto& r = state["complete"]["rewards"][0]["rect"];
                const double centre = r[0].get<double>() + r[2].get<double>() / 2;
                const double width = std::stod(size.substr(0, size.find('x')));
                EXPECT_NEAR(centre, width / 2, 2);
            }
            Shoot(game, c.shot, size);
            if (c.level == 4) {
                ASSERT_EQ(game.Send("press x2Btn")["ok"], true) << game.LastLine();
                game.Send("wait 1.5");
                ASSERT_EQ(game.Send("press adCloseBtn")["ok"], true) << game.LastLine();
                game.Send("wait 1");
                state = game.Send("state");
                EXPECT_EQ(Amounts(state["complete"]), std::vector<std::string>{"+2"});
                EXPECT_EQ(state["complete"]["rewards"][0]["bonus"], "x2");
                EXPECT_EQ(TextsNamed(state, "x2Label"), std::vector<std::string>{"Doubled!"});
                Shoot(game, "complete-one-doubled", size);
            }
            ASSERT_EQ(game.Send("press completeHomeBtn")["ok"], true) << game.LastLine();
            game.Send("wait 1");
        }
    }
}

// The picker shows the picked theme behind itself at once, and the world behind the menus
// follows; the other changed screens are kept as pictures at both sizes.
TEST(ChangedScreens, ThemePickedShowsAtOnceAndEveryChangedScreenIsKept) {
    for (const std::string size : {"540x960", "1080x1920"}) {
        SCOPED_TRACE(size);
        SaveDir dir;
        GameProcess game(dir.path(), Options(size));
        game.Send("wait 3");
        Shoot(game, "menu", size);
        auto state = game.Send("state");
        ASSERT_EQ(game.Send("press settingBtn")["ok"], true);
        game.Send("wait 0.6");
        Shoot(game, "settings", size);
        // The sound slider dragged to its lowest: its knob stays clear of its word.
        state = game.Send("state");
        for (const auto& control : state["controls"])
            if (control["name"] == "soundSlider") {
                const auto& r = control["rect"];
                const std::string y = std::to_string(r[1].get<double>() + r[3].get<double>() / 2);
                const double right = r[0].get<double>() + r[2].get<double>() - 2;
                game.Send("touch began " + std::to_string(right) + " " + y);
                game.Send("touch moved " + std::to_string(r[0].get<double>() - 200) + " " + y);
                game.Send("touch ended " + std::to_string(r[0].get<double>() - 200) + " " + y);
            }
        game.Send("wait 0.3");
        EXPECT_EQ(game.Send("state")["soundVolume"], 0.0);
        Shoot(game, "settings-sound-off", size);
        ASSERT_EQ(game.Send("press settingRateBtn")["ok"], true);
        game.Send("wait 0.6");
        Shoot(game, "rate", size);
        game.Send("back");
        game.Send("wait 0.6");
        game.Send("back");
        game.Send("wait 0.6");
        ASSERT_EQ(game.Send("press themeBtn")["ok"], true);
        game.Send("wait 0.6");
        state = game.Send("state");
        ASSERT_TRUE(state["themes"].is_object());
        EXPECT_EQ(state["themes"]["background"], "Meadow.png");
        ASSERT_EQ(game.Send("press theme3")["ok"], true);
        state = game.Send("state");
        EXPECT_EQ(state["theme"], "3");
        EXPECT_EQ(state["themes"]["background"], "Lagoon.png") << "in the frame of the tap";
        game.Send("step 2");
        Shoot(game, "themes-picked", size);
        game.Send("back");
        game.Send("wait 0.6");
        ASSERT_EQ(game.Send("press playBtn")["ok"], true);
        game.Send("wait 1.5");
        Shoot(game, "play", size);
        ASSERT_EQ(game.Send("press pauseBtn")["ok"], true);
        game.Send("wait 0.6");
        Shoot(game, "pause", size);
        EXPECT_EQ(game.Send("quit")["ok"], true);
    }
    SaveDir dir;
    GameProcess wide(dir.path(), Options("1920x1080"));
    wide.Send("wait 3");
    ASSERT_EQ(wide.Send("press playBtn")["ok"], true);
    wide.Send("wait 1.5");
    Shoot(wide, "play-landscape", "1920x1080");
}

// The daily button's calendar says the local day and month, the day before New Year's Day in
// New York as well as a date in May (the widest month).
TEST(ChangedScreens, TheDailyCalendarSaysTheLocalDayAndMonth) {
    struct Case {
        const char* now;
        const char* day;
        const char* month;
        const char* shot;
    };
    const Case cases[] = {{"2026-12-25T10:00:00+00:00", "25", "DEC", "calendar-dec-25"},
                          {"2026-12-31T23:30:00-05:00", "31", "DEC", "calendar-dec-31"},
                          {"2027-05-09T00:10:00+02:00", "9", "MAY", "calendar-may-9"}};
    for (const Case& c : cases)
        for (const std::string size : {"540x960", "1080x1920"}) {
            SCOPED_TRACE(std::string(c.now) + " " + size);
            SaveDir dir;
            GameProcess game(dir.path(), {"--render", "--screen", size, "--now", c.now});
            game.Send("wait 3");
            const auto state = game.Send("state");
            EXPECT_EQ(TextsNamed(state, "DailyDay"), std::vector<std::string>{c.day});
            EXPECT_EQ(TextsNamed(state, "DailyMonth"), std::vector<std::string>{c.month});
            Shoot(game, c.shot, size);
        }
}

// A hard level's red tag on the level card and over the HUD, at the design's shapes and at a
// narrow phone's real pixels.
TEST(ChangedScreens, TheHardTagIsPicturedOnTheCardAndTheHud) {
    for (const std::string size : {"540x960", "1080x1920", "390x844"}) {
        SCOPED_TRACE(size);
        SaveDir dir;
        GameProcess game(dir.path(), Options(size));
        ASSERT_EQ(game.Send("prefs set cfs-level- int 110")["ok"], true);
        game.Send("wait 3");
        EXPECT_EQ(TextsNamed(game.Send("state"), "LevelCard/HardTag/Label"),
                  std::vector<std::string>{"Hard"});
        Shoot(game, "hard-card", size);
        ASSERT_EQ(game.Send("press playBtn")["ok"], true);
        game.Send("wait 1.5");
        EXPECT_EQ(TextsNamed(game.Send("state"), "TopBar/HardTag/Label"),
                  std::vector<std::string>{"Hard"});
        Shoot(game, "hard-hud", size);
    }
}
