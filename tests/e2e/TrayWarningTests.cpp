#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;
using tessera::testing::ScreenshotFolder;
using tessera::testing::TapTile;

namespace {

std::map<int, int> TrayCounts(const nlohmann::json& state) {
    std::map<int, int> counts;
    for (const auto& t : state["tray"]) ++counts[t["id"].get<int>()];
    return counts;
}

// Taps a free tile that makes no triple with the tray; false when there is none.
bool PickWithoutATriple(GameProcess& game, const nlohmann::json& state) {
    const auto counts = TrayCounts(state);
    for (const auto& t : state["board"]) {
        auto it = counts.find(t["id"].get<int>());
        if (!t["isLock"] && (it == counts.end() || it->second < 2)) {
            TapTile(game, t);
            return true;
        }
    }
    return false;
}

bool Has(const nlohmann::json& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

}  // namespace

// Level 40 under seed 4 has enough free pictures to fill six slots with pairs and singles.
TEST(TrayWarning, AmberAtFiveRedAtSixWithOneHeartbeatAndCalmerAsSlotsFree) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        SaveDir dir;
        GameProcess game(dir.path(), {"--render", "--screen", "540x960", "--seed", "4", "--now",
                                      "2026-12-23T10:00:00+00:00"});
        ASSERT_EQ(game.Send("prefs set cfs-level- int 40")["ok"], true);
        ASSERT_EQ(game.Send("prefs set cfs-Undo- int 5")["ok"], true);
        if (!on) {
            ASSERT_EQ(game.Send("prefs set option-trayWarning- int 0")["ok"], true);
        }
        game.Send("wait 3");
        ASSERT_EQ(game.Send("press playBtn")["ok"], true) << game.LastLine();
        game.Send("wait 1");
        auto state = game.Send("state");
        ASSERT_EQ(state["state"], "Play");
        EXPECT_EQ(state["trayWarning"], "calm");

        const char* expected[] = {"calm", "calm", "calm", "calm", "warn", "danger"};
        // Light ticks per pick: other feedback may tick on every pick, the warning adds one.
        std::vector<long> ticks;
        for (int picked = 1; picked <= 6; ++picked) {
            ASSERT_TRUE(PickWithoutATriple(game, state)) << "no tile avoids a triple";
            state = game.Send("state");
            ASSERT_EQ(state["tray"].size(), static_cast<size_t>(picked));
            EXPECT_EQ(state["trayWarning"], on ? expected[picked - 1] : "calm") << picked;
            // The heartbeat and the tick come once, on reaching six.
            EXPECT_EQ(Has(state["sounds"], "heartbeat"), on && picked == 6) << state["sounds"];
            ticks.push_back(std::count(state["haptics"].begin(), state["haptics"].end(), "light"));
        }
        EXPECT_EQ(ticks[5], ticks[4] + (on ? 1 : 0)) << state["haptics"];
        if (on) {
            const auto file = ScreenshotFolder() / "tray-danger.png";
            std::filesystem::create_directories(file.parent_path());
            EXPECT_EQ(game.Send("screenshot " + file.string())["ok"], true) << game.LastLine();
        }
        // Still pulsing a while later, and still without a second heartbeat.
        game.Send("wait 2");
        state = game.Send("state");
        EXPECT_EQ(state["trayWarning"], on ? "danger" : "calm");
        EXPECT_FALSE(Has(state["sounds"], "heartbeat"));

        ASSERT_EQ(game.Send("press undoBtn")["ok"], true) << game.LastLine();
        game.Send("wait 1");
        state = game.Send("state");
        ASSERT_EQ(state["tray"].size(), 5u);
        EXPECT_EQ(state["trayWarning"], on ? "warn" : "calm");
        ASSERT_EQ(game.Send("press undoBtn")["ok"], true) << game.LastLine();
        game.Send("wait 1");
        state = game.Send("state");
        ASSERT_EQ(state["tray"].size(), 4u);
        EXPECT_EQ(state["trayWarning"], "calm");

        // Back up to six: the heartbeat comes again, since the tray had calmed in between.
        for (int picked = 5; picked <= 6; ++picked) {
            ASSERT_TRUE(PickWithoutATriple(game, state));
            state = game.Send("state");
        }
        EXPECT_EQ(state["trayWarning"], on ? "danger" : "calm");
        EXPECT_EQ(Has(state["sounds"], "heartbeat"), on);
    }
}

// The red pulse is for play: under a screen over the level it holds still (nothing there is drawn
// again each frame), and it comes back when play does. A continue calms the tray it empties.
TEST(TrayWarning, TheRedHoldsStillUnderPauseAndGameOverAndPulsesAgainInPlay) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "4", "--now", "2026-12-23T10:00:00+00:00",
                                  "--ad-latency", "0.5", "--ad-seconds", "0.5"});
    ASSERT_EQ(game.Send("prefs set cfs-level- int 40")["ok"], true);
    game.Send("wait 3");
    ASSERT_EQ(game.Send("press playBtn")["ok"], true) << game.LastLine();
    game.Send("wait 1");
    auto state = game.Send("state");
    auto fillTo = [&](size_t count) {
        while (state["state"] == "Play" && state["tray"].size() < count) {
            ASSERT_TRUE(PickWithoutATriple(game, state)) << "no tile avoids a triple";
            state = game.Send("state");
        }
    };
    fillTo(6);
    ASSERT_EQ(state["trayWarning"], "danger");
    EXPECT_TRUE(state["trayPulse"]);

    ASSERT_EQ(game.Send("press pauseBtn")["ok"], true) << game.LastLine();
    game.Send("wait 1");
    state = game.Send("state");
    ASSERT_EQ(state["state"], "Pause");
    EXPECT_EQ(state["trayWarning"], "danger");
    EXPECT_FALSE(state["trayPulse"]);
    ASSERT_EQ(game.Send("press continueBtn")["ok"], true) << game.LastLine();
    game.Send("wait 1");
    state = game.Send("state");
    ASSERT_EQ(state["state"], "Play");
    EXPECT_TRUE(state["trayPulse"]);

    fillTo(7);
    game.Send("wait 3");
    state = game.Send("state");
    ASSERT_EQ(state["state"], "GameOver");
    EXPECT_EQ(state["trayWarning"], "danger");
    EXPECT_FALSE(state["trayPulse"]);
    // The settled game over screen has nothing to draw from one frame to the next.
    EXPECT_NE(state["nextWork"], 0) << state["nextWork"];

    // A continue takes four tiles back; back at six the pulse returns.
    ASSERT_EQ(game.Send("press reviveBtn")["ok"], true) << game.LastLine();
    game.Send("wait 1.5");
    ASSERT_EQ(game.Send("press adCloseBtn")["ok"], true) << game.LastLine();
    game.Send("wait 1");
    state = game.Send("state");
    ASSERT_EQ(state["state"], "Play");
    ASSERT_EQ(state["tray"].size(), 3u);
    EXPECT_EQ(state["trayWarning"], "calm");
    EXPECT_FALSE(state["trayPulse"]);
    fillTo(6);
    EXPECT_EQ(state["trayWarning"], "danger");
    EXPECT_TRUE(state["trayPulse"]);
}
