#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;
using tessera::testing::ScreenshotFolder;
using tessera::testing::TextsNamed;

namespace {

const std::vector<std::string> kOptions = {"--seed", "3", "--now", "2026-12-23T10:00:00+00:00"};

nlohmann::json StartLevel(GameProcess& game) {
    game.Send("wait 3");
    EXPECT_EQ(game.Send("press playBtn")["ok"], true) << game.LastLine();
    game.Send("wait 1");
    return game.Send("state");
}

void Tap(GameProcess& game, const nlohmann::json& tile) {
    const auto& r = tile["rect"];
    const double x = r[0].get<double>() + r[2].get<double>() / 2;
    const double y = r[1].get<double>() + r[3].get<double>() / 2;
    ASSERT_EQ(game.Send("tap " + std::to_string(x) + " " + std::to_string(y))["ok"], true);
}

// The free board tile a player completing the tray first would take: one whose picture the tray
// holds most of. Null when no tile is free.
const nlohmann::json* NextPick(const nlohmann::json& state) {
    std::map<int, int> inTray;
    for (const auto& t : state["tray"]) ++inTray[t["id"].get<int>()];
    const nlohmann::json* best = nullptr;
    for (const auto& t : state["board"]) {
        if (t["isLock"]) continue;
        if (!best || inTray[t["id"].get<int>()] > inTray[(*best)["id"].get<int>()]) best = &t;
    }
    return best;
}

int Count(const nlohmann::json& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// Picks a tile every `seconds` until a triple clears (or `picks` picks are made); returns every
// sound played meanwhile, every text the combo badge showed and the most sparks seen at once.
// Given a file, it keeps a picture of the pop a few frames after the clear.
struct Picks {
    std::vector<std::string> sounds, badges, haptics;
    int sparks = 0;
};
Picks PickUntilClear(GameProcess& game, double seconds, int picks = 9,
                     const std::filesystem::path& shot = {}) {
    Picks run;
    for (int i = 0; i < picks; ++i) {
        auto state = game.Send("state");
        const nlohmann::json* pick = NextPick(state);
        if (!pick || state["state"] != "Play") break;
        Tap(game, *pick);
        bool cleared = false;
        int sinceClear = 0;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); frame += 3) {
            game.Send("step 3");
            if (cleared && (sinceClear += 3) == 6 && !shot.empty()) {
                EXPECT_EQ(game.Send("screenshot " + shot.string())["ok"], true) << game.LastLine();
            }
            state = game.Send("state");
            run.sparks = std::max(run.sparks, state["sparks"].get<int>());
            for (const auto& s : state["sounds"]) run.sounds.push_back(s);
            for (const auto& h : state["haptics"]) run.haptics.push_back(h);
            for (const auto& b : TextsNamed(state, "ComboText"))
                if (std::find(run.badges.begin(), run.badges.end(), b) == run.badges.end())
                    run.badges.push_back(b);
            cleared = cleared || Count(state["sounds"], "Collect") +
                                         Count(state["sounds"], "Collect-x2") +
                                         Count(state["sounds"], "Collect-x3") >
                                     0;
        }
        if (cleared) break;
    }
    return run;
}

}  // namespace

TEST(Triple, ClearsOnceTheThirdHasLandedWithItsPopAndATickPerPick) {
    SaveDir dir;
    GameProcess game(dir.path(), kOptions);
    auto state = StartLevel(game);
    ASSERT_EQ(state["state"], "Play");
    // Play until the tray holds a pair whose third is free on the board.
    const nlohmann::json* third = nullptr;
    for (int move = 0; move < 20; ++move) {
        third = NextPick(state);
        ASSERT_NE(third, nullptr);
        int pair = 0;
        for (const auto& t : state["tray"]) pair += t["id"] == (*third)["id"] ? 1 : 0;
        if (pair == 2) break;
        Tap(game, *third);
        game.Send("wait 0.6");
        state = game.Send("state");
        EXPECT_EQ(state["haptics"], nlohmann::json::array({"light"}));
        EXPECT_EQ(Count(state["sounds"], "move"), 1) << state["sounds"];
    }
    const size_t before = state["tray"].size();

    // The third flies for 0.4 s: nothing clears while it is in the air.
    Tap(game, *third);
    game.Send("step 18");
    state = game.Send("state");
    EXPECT_EQ(state["tray"].size(), before + 1);
    EXPECT_EQ(state["haptics"], nlohmann::json::array({"light"}));
    EXPECT_EQ(Count(state["sounds"], "Collect"), 0) << state["sounds"];
    int frames = 18;
    while (frames < 40 && state["tray"].size() > before - 2) {
        game.Send("step 1");
        ++frames;
        state = game.Send("state");
        // The pop's sound starts in the very frame the triple leaves the tray.
        EXPECT_EQ(Count(state["sounds"], "Collect"), state["tray"].size() == before - 2 ? 1 : 0)
            << frames;
    }
    EXPECT_EQ(state["tray"].size(), before - 2);
    EXPECT_GE(frames, 22);  // 0.4 s of flight is 24 frames of 1/60 s, the tap's two among them
    EXPECT_LE(frames, 26);
    EXPECT_EQ(state["combo"], 1);
    // A lone triple shows no combo badge, and one clear makes one sound.
    game.Send("wait 0.5");
    state = game.Send("state");
    EXPECT_EQ(TextsNamed(state, "ComboText"), std::vector<std::string>{});
    EXPECT_EQ(Count(state["sounds"], "Collect"), 0);
}

TEST(Triple, QuickSuccessiveTriplesClimbAsACombo) {
    SaveDir dir;
    GameProcess game(dir.path(), kOptions);
    // With vibration switched off no pick ticks.
    ASSERT_EQ(game.Send("prefs set vibration-state- int 1")["ok"], true);
    ASSERT_EQ(StartLevel(game)["state"], "Play");

    // A pick every 0.5 s, each landing before the next: triples clear well within 3 s of each
    // other.
    Picks run = PickUntilClear(game, 0.5);
    EXPECT_EQ(Count(run.sounds, "Collect"), 1);
    EXPECT_GT(run.sparks, 0);
    EXPECT_EQ(game.Send("state")["combo"], 1);
    run = PickUntilClear(game, 0.5);
    EXPECT_EQ(Count(run.sounds, "Collect-x2"), 1) << ::testing::PrintToString(run.sounds);
    EXPECT_EQ(Count(run.sounds, "Collect"), 0);
    EXPECT_EQ(run.badges, std::vector<std::string>{"Combo x2"});
    EXPECT_EQ(game.Send("state")["combo"], 2);
    EXPECT_EQ(run.haptics, std::vector<std::string>{});

    // After a long pause the count starts again; the badge has faded meanwhile.
    game.Send("wait 4");
    EXPECT_EQ(TextsNamed(game.Send("state"), "ComboText"), std::vector<std::string>{});
    run = PickUntilClear(game, 0.5);
    EXPECT_EQ(Count(run.sounds, "Collect"), 1) << ::testing::PrintToString(run.sounds);
    EXPECT_EQ(run.badges, std::vector<std::string>{});
}

TEST(Triple, MatchEffectsOffClearsTheComboWithoutSparksOrBadgeButWithItsChime) {
    // The same deal and picks with the switch on and off; a picture of each pop is kept.
    std::filesystem::create_directories(ScreenshotFolder());
    for (const bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        SaveDir dir;
        std::vector<std::string> options = kOptions;
        options.insert(options.end(), {"--render", "--screen", "540x960"});
        GameProcess game(dir.path(), options);
        ASSERT_EQ(game.Send(std::string("prefs set option-matchEffects- int ") +
                            (effects ? "1" : "0"))["ok"],
                  true);
        ASSERT_EQ(StartLevel(game)["state"], "Play");
        Picks first = PickUntilClear(game, 0.5);
        const auto shot =
            ScreenshotFolder() / (effects ? "combo-effects-on.png" : "combo-effects-off.png");
        Picks second = PickUntilClear(game, 0.5, 9, shot);
        EXPECT_EQ(Count(second.sounds, "Collect-x2"), 1) << ::testing::PrintToString(second.sounds);
        EXPECT_EQ(game.Send("state")["combo"], 2);
        EXPECT_TRUE(std::filesystem::exists(shot));
        if (effects) {
            EXPECT_GT(std::max(first.sparks, second.sparks), 0);
            EXPECT_EQ(second.badges, std::vector<std::string>{"Combo x2"});
        } else {
            EXPECT_EQ(std::max(first.sparks, second.sparks), 0);
            EXPECT_EQ(second.badges, std::vector<std::string>{});
        }
    }
}

TEST(Triple, QuickTapsClearATripleAsItsThirdLandsWhileTheTapsGoOn) {
    SaveDir dir;
    GameProcess game(dir.path(), kOptions);
    auto state = StartLevel(game);
    ASSERT_EQ(state["state"], "Play");
    // A tap about every 0.23 s, well within a flight: frames since the start, of the tap that
    // brings a picture's third tile and of the clear.
    std::map<int, int> taps;
    int frame = 0, third = -1, clear = -1, tapsAfterThird = 0;
    for (int tap = 0; tap < 7 && clear < 0; ++tap) {
        const nlohmann::json* pick = NextPick(state);
        ASSERT_NE(pick, nullptr);
        if (third >= 0) ++tapsAfterThird;
        if (++taps[(*pick)["id"].get<int>()] == 3 && third < 0) third = frame;
        Tap(game, *pick);
        frame += 2;  // a tap touches down in one frame and lifts in the next
        for (int step = 0; step < 12 && clear < 0; ++step) {
            game.Send("step 1");
            ++frame;
            state = game.Send("state");
            if (Count(state["sounds"], "Collect") > 0) clear = frame;
        }
    }
    ASSERT_GE(third, 0);
    ASSERT_GE(clear, 0) << "no clear while tapping";
    EXPECT_GE(tapsAfterThird, 1);
    // The third's own 0.4 s flight from the frame it was picked in, not put off by the taps
    // after it.
    EXPECT_GE(clear - third, 24);
    EXPECT_LE(clear - third, 27);
}

TEST(Triple, UndoHintAndShuffleSoundAsThemselvesWithoutTheClick) {
    SaveDir dir;
    GameProcess game(dir.path(), kOptions);
    for (const char* key : {"cfs-hint-", "cfs-Undo-", "cfs-Refresh-"})
        ASSERT_EQ(game.Send(std::string("prefs set ") + key + " int 3")["ok"], true);
    ASSERT_EQ(game.Send("prefs set cfs-level- int 6")["ok"], true);
    auto state = StartLevel(game);
    ASSERT_EQ(state["state"], "Play");
    for (const auto& t : state["board"])
        if (!t["isLock"]) {
            Tap(game, t);
            break;
        }
    game.Send("wait 0.6");
    game.Send("state");

    // Undo first, while the tray holds the tile it takes back.
    const std::vector<std::pair<std::string, std::string>> boosters = {
        {"undoBtn", "undo"}, {"hintBtn", "hint"}, {"refreshBtn", "shuffle"}};
    for (const auto& [button, sound] : boosters) {
        SCOPED_TRACE(button);
        ASSERT_EQ(game.Send("press " + button)["ok"], true) << game.LastLine();
        game.Send("wait 0.8");
        const auto sounds = game.Send("state")["sounds"];
        EXPECT_EQ(Count(sounds, sound), 1) << sounds;
        EXPECT_EQ(Count(sounds, "move"), 0) << sounds;
        EXPECT_EQ(Count(sounds, "button-click"), 0) << sounds;
    }
}
