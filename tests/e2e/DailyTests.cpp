#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;

namespace {

// The game at its main menu, saving in `dir`, its device clock fixed at `now`.
class DailyGame {
  public:
    DailyGame(const SaveDir& dir, const std::string& now)
        : game_(dir.path(), {"--seed", "3", "--now", now}) {
        for (int i = 0; i < 100 && game_.Send("state")["state"] != "MainMenu"; ++i)
            game_.Send("step 10");
        game_.Send("step 60");  // the menu's own transition ends
    }
    ~DailyGame() {
        game_.Send("quit");
        game_.Finish();
    }

    nlohmann::json Send(const std::string& command) { return game_.Send(command); }
    // Presses `name` and lets the transitions end; false when no such button could be pressed.
    bool Press(const std::string& name) {
        const bool ok = game_.Send("press " + name)["ok"] == true;
        game_.Send("step 40");
        return ok;
    }
    // The main menu's daily button opens the calendar.
    void OpenCalendar() { ASSERT_TRUE(Press("dailyBtn") || Press("dailyRewardButton")); }
    void CloseAll() {
        for (int i = 0; i < 4 && game_.Send("state")["popups"].size() > 1; ++i) {
            game_.Send("back");
            game_.Send("step 40");
        }
    }
    // The calendar cell that can be collected now ("Day3"), or "" when none.
    std::string CollectableCell() {
        const nlohmann::json state = game_.Send("state");
        for (const auto& button : state["buttons"]) {
            const std::string name = button["name"];
            if (name.rfind("Day", 0) == 0 && button["interactable"] == true) return name;
        }
        return "";
    }
    nlohmann::json Stocks() { return game_.Send("state")["stocks"]; }
    // Each cell's display state as the calendar shows it.
    std::vector<std::string> CellStates() {
        std::vector<std::string> states;
        const nlohmann::json state = game_.Send("state");
        for (const auto& cell : state["daily"]) states.push_back(cell["state"]);
        return states;
    }

  private:
    GameProcess game_;
};

TEST(Daily, CollectsOneCellPerCalendarDayAcrossTheYearEnd) {
    SaveDir dir;
    {
        DailyGame game(dir, "2026-12-30T21:00:00+01:00");
        game.OpenCalendar();
        EXPECT_EQ(game.CollectableCell(), "Day1");
        std::vector<std::string> cells(28, "future");
        cells[0] = "today";
        EXPECT_EQ(game.CellStates(), cells);
        ASSERT_TRUE(game.Press("collectBtn"));
        cells[0] = "todayCollected";
        EXPECT_EQ(game.CellStates(), cells);
        EXPECT_EQ(game.Send("state")["notice"]["description"], "Getx1");
        EXPECT_EQ(game.Stocks()["undo"], 1);
        game.CloseAll();

        game.OpenCalendar();
        EXPECT_EQ(game.CollectableCell(), "");
        EXPECT_FALSE(game.Press("collectBtn"));
        game.CloseAll();

        game.Send("clock add 86400");  // 31 December
        game.OpenCalendar();
        EXPECT_EQ(game.CollectableCell(), "Day2");
        cells[0] = "past";
        cells[1] = "today";
        EXPECT_EQ(game.CellStates(), cells);
        ASSERT_TRUE(game.Press("Day2"));
        EXPECT_EQ(game.Stocks()["refresh"], 1);
        game.CloseAll();

        game.Send("clock set 2027-01-01T00:05:00+01:00");
        game.OpenCalendar();
        EXPECT_EQ(game.CollectableCell(), "Day3");
        ASSERT_TRUE(game.Press("collectBtn"));
        EXPECT_EQ(game.Stocks()["hint"], 1);

        const auto prefs = game.Send("prefs")["prefs"];
        ASSERT_TRUE(prefs.contains("daily-lastTime-")) << prefs.dump();
        EXPECT_EQ(prefs["daily-lastTime-"].dump().find("2027001"), std::string::npos);
    }
    {
        // Back on the same day: still collected. Then a week away: only one cell further on.
        DailyGame game(dir, "2027-01-01T18:00:00+01:00");
        game.OpenCalendar();
        EXPECT_EQ(game.CollectableCell(), "");
        game.CloseAll();
        game.Send("clock set 2027-01-08T10:00:00+01:00");
        game.OpenCalendar();
        EXPECT_EQ(game.CollectableCell(), "Day4");
        EXPECT_EQ(game.Stocks(), (nlohmann::json{{"undo", 1}, {"refresh", 1}, {"hint", 1}}));
    }
}

TEST(Daily, ClockSetBackShowsTodayAsCollected) {
    SaveDir dir;
    DailyGame game(dir, "2027-03-10T12:00:00+00:00");
    game.OpenCalendar();
    ASSERT_TRUE(game.Press("collectBtn"));
    game.CloseAll();
    game.Send("clock set 2027-03-01T12:00:00+00:00");
    game.OpenCalendar();
    EXPECT_EQ(game.CollectableCell(), "");
    EXPECT_EQ(game.Stocks()["undo"], 1);
}

}  // namespace

namespace {

TEST(Daily, UnderThePopupNoButtonIsReportedPressableAndEveryCellsTextsAreListed) {
    SaveDir dir;
    DailyGame game(dir, "2027-03-10T12:00:00+00:00");
    auto pressable = [&](const nlohmann::json& state, const std::string& name) {
        for (const auto& button : state["buttons"])
            if (button["name"] == name) return button["interactable"] == true;
        return false;
    };
    EXPECT_TRUE(pressable(game.Send("state"), "playBtn"));
    game.OpenCalendar();
    const auto state = game.Send("state");
    // The menu's buttons are still drawn under the popup, but a tap reaches the popup.
    EXPECT_FALSE(pressable(state, "playBtn"));
    EXPECT_FALSE(game.Press("playBtn"));
    EXPECT_TRUE(pressable(state, "collectBtn"));
    // 28 cells, each with its own amount text, though every one is named "Amount".
    EXPECT_EQ(tessera::testing::TextsNamed(state, "Amount").size(), 28u) << state["texts"];
}

}  // namespace
