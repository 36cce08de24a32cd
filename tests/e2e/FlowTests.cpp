/*
 * Drives the game through its menus, pause, settings and theme screens by named buttons and taps,
 * then checks the JSON it reports. Each test walks from the main menu with the helpers at the top,
 * asks for `state`, and compares popups, buttons and values with what a player should see. No test
 * shares a save folder with another. The two that check persistence run two games in turn on one
 * folder, and the first has to exit before the second starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;

namespace {

// Passed to each game here, restarted ones included, so the results don't depend on the day the
// tests run.
const char* const kNow = "2026-12-23T10:00:00+00:00";

// A const json can't add a missing key, so `state` must really be a state answer with a "buttons"
// list.
bool HasButton(const nlohmann::json& state, const std::string& name) {
    const auto& buttons = state["buttons"];
    return std::any_of(buttons.begin(), buttons.end(),
                       [&](const auto& b) { return b["name"] == name; });
}

// The popup list runs from bottom to top, so the last entry is the one in front; an empty string
// means none is open.
std::string TopPopup(const nlohmann::json& state) {
    return state["popups"].empty() ? std::string()
                                   : state["popups"].back()["name"].get<std::string>();
}

// Steps a tenth of a second at a time until `done` holds, at most `seconds`; returns the last
// state.
nlohmann::json StepUntil(GameProcess& game, const std::function<bool(const nlohmann::json&)>& done,
                         double seconds) {
    // Asked before the first step, so a condition that already holds costs no frames.
    nlohmann::json state = game.Send("state");
    // Six frames count as a tenth of a second: 3 seconds gives at most 30 rounds, or 180 frames.
    // Running out is not reported here, so the caller has to check the returned state.
    for (int i = 0; i < static_cast<int>(seconds * 10) && !done(state); ++i) {
        game.Send("step 6");
        state = game.Send("state");
    }
    return state;
}

// Gives a JSON null when no control has that name; callers check for it before using the
// rectangle.
nlohmann::json Control(const nlohmann::json& state, const std::string& name) {
    for (const auto& c : state["controls"])
        if (c["name"] == name) return c;
    return nullptr;
}

// Taps a control's rectangle at `fraction` of its width, halfway down.
void TapControl(GameProcess& game, const nlohmann::json& control, double fraction) {
    // The rectangle is x, y, width, height: for [100, 40, 200, 20] and a fraction of 0.25 the tap
    // lands at 150, 50.
    const auto& r = control["rect"];
    const double x = r[0].get<double>() + r[2].get<double>() * fraction;
    const double y = r[1].get<double>() + r[3].get<double>() / 2;
    ASSERT_EQ(game.Send("tap " + std::to_string(x) + " " + std::to_string(y))["ok"], true);
}

// The second of waiting lets the screen change settle before the next command. Tests that look at
// the moments right after a press send the command themselves.
void Press(GameProcess& game, const std::string& button) {
    ASSERT_EQ(game.Send("press " + button)["ok"], true) << game.LastLine();
    game.Send("wait 1");
}

// Only waits, so it is right just after the start of a game and doesn't lead back from another
// screen.
void ToMainMenu(GameProcess& game) {
    game.Send("wait 3");
}

void ToPlay(GameProcess& game) {
    ToMainMenu(game);
    Press(game, "playBtn");
}

}  // namespace

TEST(Flows, PauseStopsTimeAndContinueBringsBackThePlayingHud) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "3", "--now", kNow});
    ToPlay(game);
    ASSERT_EQ(game.Send("state")["state"], "Play");
    Press(game, "pauseBtn");
    auto state = game.Send("state");
    EXPECT_EQ(state["state"], "Pause");
    EXPECT_EQ(state["timeScale"], 0.0);
    EXPECT_EQ(TopPopup(state), "Pause");
    EXPECT_FALSE(HasButton(state, "pauseBtn"));
    // Copied out as a number because `state` is overwritten below.
    const double pausedAt = state["levelTime"];
    game.Send("wait 2");
    EXPECT_EQ(game.Send("state")["levelTime"], pausedAt);

    Press(game, "continueBtn");
    state = game.Send("state");
    EXPECT_EQ(state["state"], "Play");
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_EQ(TopPopup(state), "Gameplay");
    for (const char* hud : {"pauseBtn", "undoBtn", "refreshBtn", "hintBtn"})
        EXPECT_TRUE(HasButton(state, hud)) << hud;
    // Comparing the whole list also proves that a single LevelText is visible.
    EXPECT_EQ(tessera::testing::TextsNamed(state, "LevelText"),
              std::vector<std::string>{"Level 1"});
}

TEST(Flows, BackKeyDuringPlayPausesAndAgainResumes) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "3", "--now", kNow});
    ToPlay(game);
    game.Send("back");
    game.Send("wait 1");
    auto state = game.Send("state");
    EXPECT_EQ(state["state"], "Pause");
    EXPECT_EQ(TopPopup(state), "Pause");
    game.Send("back");
    game.Send("wait 1");
    state = game.Send("state");
    EXPECT_EQ(state["state"], "Play");
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_TRUE(HasButton(state, "pauseBtn"));
}

TEST(Flows, BackKeyOnThePausePopupClicksOnce) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "3", "--now", kNow});
    ToPlay(game);
    game.Send("back");
    game.Send("wait 1");
    ASSERT_EQ(game.Send("state")["state"], "Pause");  // also takes the sounds so far
    game.Send("back");
    game.Send("wait 1");
    // No other `state` may be asked between the second back and this one, or it would take the
    // click being counted.
    const auto state = game.Send("state");
    EXPECT_EQ(state["state"], "Play");
    const auto& sounds = state["sounds"];
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "button-click"), 1) << sounds;
}

TEST(Flows, ALevelStartedByAButtonBuildsOneStepAFrame) {
    // The play button starts the level in the input pass of a frame; the build still spends a
    // frame on each of its steps, as when the level starts from the next-level delay.
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "3", "--now", kNow});
    ToMainMenu(game);
    // Sent directly, since the wait in Press would run past the whole build.
    ASSERT_EQ(game.Send("press playBtn")["ok"], true);
    ASSERT_EQ(game.Send("state")["state"], "InitLevel");
    // After two frames the level is still being built; the third ends it.
    game.Send("step 2");
    EXPECT_EQ(game.Send("state")["state"], "InitLevel");
    game.Send("step 1");
    EXPECT_NE(game.Send("state")["state"], "InitLevel");
}

TEST(Flows, BackKeyClosesOnlyTheTopScreen) {
    struct Case {
        std::vector<std::string> presses;  // from the main menu
        // On top after the presses, and nowhere in the list after back.
        std::string popup;
        // On top once back has closed `popup`.
        std::string below;
    };
    // Themes is reached both from the main menu and from Setting, so back must return to the
    // screen beneath and not to a fixed one. With settingBtn and themesBtn the stack is MainMenu,
    // Setting, Themes, and back leaves Setting on top.
    const Case cases[] = {
        {{"settingBtn"}, "Setting", "MainMenu"},
        {{"themeBtn"}, "Themes", "MainMenu"},
        {{"dailyBtn"}, "DailyReward", "MainMenu"},
        {{"giftBtn"}, "NoticePopup", "MainMenu"},
        {{"settingBtn", "settingRateBtn"}, "Rate", "Setting"},
        {{"settingBtn", "themesBtn"}, "Themes", "Setting"},
        {{"playBtn", "pauseBtn", "pauseSettingBtn"}, "Setting", "Gameplay"},
        {{"playBtn", "giftBtn"}, "NoticePopup", "Gameplay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses.back());
        // A new folder and game for each case, so no open popup or saved value carries over.
        SaveDir dir;
        GameProcess game(dir.path(), {"--seed", "3", "--now", kNow});
        ToMainMenu(game);
        for (const auto& button : c.presses) Press(game, button);
        ASSERT_EQ(TopPopup(game.Send("state")), c.popup);
        game.Send("back");
        game.Send("wait 1");
        const auto state = game.Send("state");
        EXPECT_EQ(TopPopup(state), c.below);
        // Looks through the whole list, since a popup could lose the top place and still be open
        // underneath.
        for (const auto& open : state["popups"]) EXPECT_NE(open["name"], c.popup);
    }
}

TEST(Flows, ThemeAndSkinPicksSurviveARestart) {
    // Declared outside the inner block so that the folder outlives the first game and the second
    // one reads what it saved.
    SaveDir dir;
    {
        GameProcess game(dir.path(), {"--seed", "3", "--now", kNow});
        ToMainMenu(game);
        const auto before = game.Send("state");
        // The starting values differ from the picks below, so finding 2 and 1 later proves a
        // change.
        EXPECT_EQ(before["theme"], "0");
        EXPECT_EQ(before["skin"], "0");
        Press(game, "themeBtn");
        Press(game, "themeTab");
        Press(game, "theme2");
        Press(game, "skinTab");
        Press(game, "skin1");
        const auto picked = game.Send("state");
        EXPECT_EQ(picked["theme"], "2");
        EXPECT_EQ(picked["skin"], "1");
        // The screen marks exactly the current item on each page, and the one skin whose
        // pictures stay apart for colour-blind players.
        auto marked = [&](const char* page, const char* mark = "selected") {
            std::vector<std::string> ids;
            // Collects every marked id, so a second marked item fails the comparison as surely as
            // a missing one.
            for (const auto& item : picked["themes"][page])
                if (item[mark] == true) ids.push_back(item["id"]);
            return ids;
        };
        EXPECT_EQ(marked("themes"), std::vector<std::string>{"2"}) << picked["themes"];
        EXPECT_EQ(marked("skins"), std::vector<std::string>{"1"}) << picked["themes"];
        EXPECT_EQ(marked("skins", "colourBlindSafe"), std::vector<std::string>{"3"});
        EXPECT_EQ(marked("themes", "colourBlindSafe"), std::vector<std::string>{});
        EXPECT_EQ(game.Send("quit")["ok"], true);
        // Waits for the process to end, so its saving is over before the next game opens the
        // folder.
        EXPECT_EQ(game.Finish(), 0);
    }
    GameProcess again(dir.path(), {"--seed", "3", "--now", kNow});
    ToMainMenu(again);
    const auto state = again.Send("state");
    EXPECT_EQ(state["theme"], "2");
    EXPECT_EQ(state["skin"], "1");
}

TEST(Flows, VideoThatFailsToLoadShowsAWarningToast) {
    SaveDir dir;
    // The load fails sooner than the waiting overlay fades in.
    GameProcess game(dir.path(),
                     {"--seed", "3", "--now", kNow, "--ad-fill", "0", "--ad-latency", "0.05"});
    ToMainMenu(game);
    Press(game, "giftBtn");
    ASSERT_EQ(TopPopup(game.Send("state")), "NoticePopup");
    // Sent without the wait in Press, so the stepping below can catch the toast as it appears.
    ASSERT_EQ(game.Send("press yesBtn")["ok"], true);
    const auto state = StepUntil(
        game, [](const auto& s) { return !s["toasts"].empty(); }, 3);
    ASSERT_EQ(state["toasts"].size(), 1u) << state["toasts"];
    EXPECT_EQ(state["toasts"][0]["text"], "Load Video Failed!");
    EXPECT_EQ(state["toasts"][0]["type"], "Warning");
    EXPECT_TRUE(state["ad"].is_null());
    game.Send("wait 2");
    // The overlay must end up hidden even though the load failed before it had faded in; starting
    // a level afterwards shows that the buttons still respond.
    EXPECT_EQ(game.Send("state")["ui"]["Waiting"], "HideComplete");
    Press(game, "playBtn");
    EXPECT_EQ(game.Send("state")["state"], "Play");
}

TEST(Flows, SoundSliderAndVibrationSwitchChangeTheSettingsAndTheirPrefs) {
    SaveDir dir;
    {
        GameProcess game(dir.path(), {"--seed", "3", "--now", kNow});
        ToMainMenu(game);
        Press(game, "settingBtn");
        auto state = game.Send("state");
        // A missing control would have no rectangle to tap, so the test stops here instead.
        ASSERT_FALSE(Control(state, "soundSlider").is_null()) << state["controls"];
        ASSERT_FALSE(Control(state, "vibrationToggle").is_null()) << state["controls"];
        EXPECT_EQ(state["vibration"], true);

        TapControl(game, Control(state, "soundSlider"), 0.25);
        TapControl(game, Control(state, "vibrationToggle"), 0.5);
        state = game.Send("state");
        EXPECT_NEAR(state["soundVolume"].get<double>(), 0.25, 0.01);
        EXPECT_NEAR(Control(state, "soundSlider")["value"].get<double>(), 0.25, 0.01);
        // The slider must move the sound volume alone.
        EXPECT_EQ(state["musicVolume"], 1.0);
        EXPECT_EQ(state["vibration"], false);
        EXPECT_EQ(Control(state, "vibrationToggle")["value"], false);
        auto prefs = game.Send("prefs")["prefs"];
        // The pref is stored the opposite way round from the state: 1 when vibration is off, 0
        // when it is on.
        EXPECT_EQ(prefs["vibration-state-"], 1);

        // Volumes are written when the game leaves the foreground.
        game.Send("focus lost");
        prefs = game.Send("prefs")["prefs"];
        EXPECT_NEAR(prefs["sound-state-"].get<double>(), 0.25, 0.01);

        TapControl(game, Control(state, "vibrationToggle"), 0.5);
        state = game.Send("state");
        EXPECT_EQ(state["vibration"], true);
        EXPECT_EQ(game.Send("prefs")["prefs"]["vibration-state-"], 0);
        // Third tap: off, on, and now off again, so the restarted game has to load a value other
        // than the starting one.
        TapControl(game, Control(state, "vibrationToggle"), 0.5);
        EXPECT_EQ(game.Send("quit")["ok"], true);
        EXPECT_EQ(game.Finish(), 0);
    }
    GameProcess again(dir.path(), {"--seed", "3", "--now", kNow});
    ToMainMenu(again);
    const auto state = again.Send("state");
    EXPECT_NEAR(state["soundVolume"].get<double>(), 0.25, 0.01);
    EXPECT_EQ(state["vibration"], false);
}

TEST(Flows, PrivacyLinkOpensThePolicyAddress) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "3", "--now", kNow});
    ToMainMenu(game);
    Press(game, "settingBtn");
    // No address has been opened yet, so the one found below comes from the policy button.
    EXPECT_TRUE(game.Send("state")["url"].is_null());
    Press(game, "policyBtn");
    // The expected address comes from the same assets folder the game is given, so changing it
    // there needs no change here.
    std::ifstream file(std::string(TESSERA_ASSETS_DIR) + "/ads.json");
    // With exceptions turned off, a missing or broken file gives a discarded value, which fails
    // the object check below instead of throwing.
    const auto ads = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(ads.is_object());
    // Without this, a null in the file would match a game that opened nothing.
    ASSERT_TRUE(ads["privacyPolicyUrl"].is_string());
    EXPECT_EQ(game.Send("state")["url"], ads["privacyPolicyUrl"]);
}
