/*
 * Plays levels to a win or a loss by tapping tiles, then checks what the end screens show, pay and
 * offer. The helpers read the driver's `state` answer, choose tiles, and carry a video offer from
 * press to close. The win test compares stocks with those read before the first level, while the
 * loss test follows the remaining continues down to zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::LoseByTaps;
using tessera::testing::SaveDir;
using tessera::testing::TapTile;

namespace {

// Half a second of latency plus half a second of video makes 1.0, which fits inside the 1.5 that
// WatchVideo waits before pressing the close button.
const std::vector<std::string> kQuickVideos = {
    "--now", "2026-12-23T10:00:00+00:00", "--ad-latency", "0.5", "--ad-seconds", "0.5"};

std::vector<std::string> Options(const std::string& seed) {
    std::vector<std::string> options = {"--seed", seed};
    options.insert(options.end(), kQuickVideos.begin(), kQuickVideos.end());
    return options;
}

// Maps each picture id to the number of tray tiles showing it; pictures not in the tray have no
// entry.
std::map<int, int> TrayCounts(const nlohmann::json& state) {
    std::map<int, int> counts;
    for (const auto& t : state["tray"]) ++counts[t["id"].get<int>()];
    return counts;
}

// Looks up with find because the map is const; a missing picture counts as 0.
int CountOf(const std::map<int, int>& counts, const nlohmann::json& tile) {
    const auto it = counts.find(tile["id"].get<int>());
    return it == counts.end() ? 0 : it->second;
}

// Clears the board, completing what the tray holds first; returns the state after the win.
nlohmann::json WinByTaps(GameProcess& game) {
    auto state = game.Send("state");
    // The bound of 400 moves ends the loop even if the level never leaves Play.
    for (int move = 0; move < 400 && state["state"] == "Play"; ++move) {
        const auto counts = TrayCounts(state);
        std::vector<nlohmann::json> free;
        for (const auto& t : state["board"])
            if (!t["isLock"]) free.push_back(t);
        if (free.empty()) break;
        // Puts pictures the tray already holds first. With picture 7 held twice and 9 once, free
        // 7s come before 9s, then the rest; the stable sort keeps board order among equals. Counts
        // are taken afresh for each move, as every tap changes the tray.
        std::stable_sort(free.begin(), free.end(), [&](const auto& a, const auto& b) {
            return CountOf(counts, a) > CountOf(counts, b);
        });
        TapTile(game, free.front());
        state = game.Send("state");
    }
    // Gives the complete screen time to pay its rewards and show its buttons before the state is
    // read.
    game.Send("wait 3");
    return game.Send("state");
}

// Matches a whole entry, not a part of one.
bool Has(const nlohmann::json& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// A button that is listed but not interactable counts as absent, so a false result does not prove
// it is off the screen.
bool HasButton(const nlohmann::json& state, const std::string& name) {
    for (const auto& b : state["buttons"])
        if (b["name"] == name && b["interactable"] == true) return true;
    return false;
}

bool HasToast(const nlohmann::json& state, const std::string& text) {
    for (const auto& t : state["toasts"])
        if (t["text"] == text) return true;
    return false;
}

// Presses the video offer, lets the video play to its end and closes it.
void WatchVideo(GameProcess& game, const std::string& offer) {
    ASSERT_EQ(game.Send("press " + offer)["ok"], true) << game.LastLine();
    game.Send("wait 1.5");
    ASSERT_EQ(game.Send("press adCloseBtn")["ok"], true) << game.LastLine();
    game.Send("wait 1");
}

// A failed ASSERT here returns only from this helper, not from the test that called it.
void Start(GameProcess& game) {
    game.Send("wait 3");
    ASSERT_EQ(game.Send("press playBtn")["ok"], true) << game.LastLine();
    game.Send("wait 1");
}

int Stock(const nlohmann::json& state, const char* item) {
    return state["stocks"][item].get<int>();
}

}  // namespace

TEST(EndScreens, WinPaysTheNewLevelsRewardsOnceAndTheDoublingVideoPaysThemAgain) {
    SaveDir dir;
    GameProcess game(dir.path(), Options("3"));
    Start(game);
    // Every later stock check is measured from this reading: +1 after the win, +2 after the video,
    // and still +2 after the repeated win.
    const auto before = game.Send("state");
    ASSERT_EQ(before["state"], "Play");
    ASSERT_EQ(before["level"], 1);

    auto state = WinByTaps(game);
    ASSERT_EQ(state["state"], "GameComplete");
    EXPECT_EQ(state["level"], 2);
    for (const char* item : {"undo", "refresh", "hint"})
        EXPECT_EQ(Stock(state, item), Stock(before, item) + 1) << item;
    // Every star earned has popped in by the time the buttons show.
    ASSERT_TRUE(state["complete"].is_object()) << game.LastLine();
    EXPECT_EQ(state["complete"]["stars"], state["levelStar"]);
    EXPECT_GE(state["complete"]["stars"].get<int>(), 1);
    EXPECT_TRUE(HasButton(state, "nextBtn"));
    EXPECT_TRUE(HasButton(state, "completeHomeBtn"));
    ASSERT_TRUE(HasButton(state, "x2Btn"));

    WatchVideo(game, "x2Btn");
    state = game.Send("state");
    for (const char* item : {"undo", "refresh", "hint"})
        EXPECT_EQ(Stock(state, item), Stock(before, item) + 2) << item;
    EXPECT_TRUE(HasToast(state, "x2 Reward!"));
    EXPECT_FALSE(HasButton(state, "x2Btn"));
    EXPECT_TRUE(Has(state["texts"], "x2"));

    // The same level again (the stored number put back): nothing is paid or offered.
    ASSERT_EQ(game.Send("prefs set cfs-level- int 1")["ok"], true);
    // With the stored level back at 1, Next starts layout 1 again. Winning it moves the level to 2
    // a second time, yet the stocks must not move.
    ASSERT_EQ(game.Send("press nextBtn")["ok"], true) << game.LastLine();
    game.Send("wait 1");
    state = game.Send("state");
    ASSERT_EQ(state["state"], "Play");
    ASSERT_EQ(state["layout"], 1);
    state = WinByTaps(game);
    ASSERT_EQ(state["state"], "GameComplete");
    EXPECT_EQ(state["level"], 2);
    for (const char* item : {"undo", "refresh", "hint"})
        EXPECT_EQ(Stock(state, item), Stock(before, item) + 2) << item;
    EXPECT_FALSE(HasButton(state, "x2Btn"));
    EXPECT_TRUE(HasButton(state, "nextBtn"));
}

TEST(EndScreens, ContinuesByVideoGiveFourTilesBackUntilNoneRemain) {
    SaveDir dir;
    GameProcess game(dir.path(), Options("4"));
    // The level has to be stored before Start presses Play.
    ASSERT_EQ(game.Send("prefs set cfs-level- int 40")["ok"], true);
    Start(game);

    // The count is read on the loss screen, before the video uses one up: the first loss shows 2
    // and leaves 1, the second shows 1 and leaves 0.
    for (int remain = 2; remain >= 1; --remain) {
        SCOPED_TRACE(remain);
        auto state = LoseByTaps(game);
        ASSERT_EQ(state["state"], "GameOver");
        EXPECT_EQ(state["rebornRemain"], remain);
        EXPECT_TRUE(Has(state["texts"], "Continue ?"));
        // Taken before the video, because `state` is replaced afterwards and the check needs the
        // tray size at the moment of losing.
        const size_t full = state["tray"].size();
        WatchVideo(game, "reviveBtn");
        state = game.Send("state");
        EXPECT_EQ(state["state"], "Play");
        EXPECT_EQ(state["rebornRemain"], remain - 1);
        EXPECT_EQ(state["tray"].size(), full - 4);
    }
    // The third loss has no continue left, so the text changes and only the way home is offered,
    // not the video.
    const auto state = LoseByTaps(game);
    ASSERT_EQ(state["state"], "GameOver");
    EXPECT_EQ(state["rebornRemain"], 0);
    EXPECT_TRUE(Has(state["texts"], "Please try again!"));
    EXPECT_FALSE(HasButton(state, "reviveBtn"));
    EXPECT_TRUE(HasButton(state, "gameOverHomeBtn"));
}
