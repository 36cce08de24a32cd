/*
 * Runs the real game as a separate process and checks its ads, analytics and debug panel from
 * outside. Each test starts it with command-line options on a save folder of its own, sends text
 * commands that press buttons or let game time pass, and reads the answers as JSON. Button presses
 * depend on the screen being up, so waits stand between them. The helpers in the middle open and
 * close a video card and measure how far the level clock moved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;

namespace {

// Compares only the end of each line, so whatever the log puts in front of the message does not
// matter. The word template is needed because the type of line depends on the lambda's auto
// parameter.
int CountLines(const nlohmann::json& lines, const std::string& text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
        return line.template get<std::string>().ends_with(text);
    }));
}

}  // namespace

TEST(Ads, BannerIsUpSoonAfterStartAndNoFullScreenAdOrLinkYet) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "3", "--ad-latency", "0.1"});
    // Asked before any time has passed, so the banner request, which takes 0.1 s, cannot have been
    // answered.
    EXPECT_EQ(game.Send("state")["banner"], "none");
    game.Send("wait 0.5");
    const auto state = game.Send("state");
    EXPECT_EQ(state["banner"], "showing");
    EXPECT_TRUE(state["ad"].is_null());
    EXPECT_TRUE(state["url"].is_null());
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

TEST(Ads, EmptyNetworkLeavesNoBannerAndRetriesTheInterstitialEveryTenSeconds) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "3", "--ad-fill", "0", "--ad-latency", "0.1"});
    // Ends well between the third failure at about 21 s and a fourth near 31 s, so small shifts in
    // timing do not change the counts.
    game.Send("wait 25");
    EXPECT_EQ(game.Send("state")["banner"], "failed");
    const auto lines = game.Send("log")["lines"];
    // The banner's one failure and the interstitial's at about 1, 11 and 21 s, each followed by
    // the next request, after the first one made at start-up.
    EXPECT_EQ(CountLines(lines, "HandleFailedToReceiveAd event received with message: No fill"), 4);
    EXPECT_EQ(CountLines(lines, "Request Interstital"), 4);
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

TEST(Ads, AnalyticsEventsAreReportedOnceEach) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "3"});
    game.Send("step 10");
    const auto first = game.Send("state")["analytics"];
    ASSERT_TRUE(first.is_array());
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0]["name"], "app_open");
    EXPECT_TRUE(first[0]["parameters"].is_object());
    // Reading the state hands over the events and clears them. No time passes between the two
    // reads, so the second list must be empty.
    EXPECT_EQ(game.Send("state")["analytics"], nlohmann::json::array());
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

TEST(Ads, UnusableNetworkOptionsAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    // Covers a value above the range, one below it, one that is not a number, and an option with
    // its value missing.
    const Case cases[] = {
        {{"--ad-fill", "1.5"}, "--ad-fill needs a fraction from 0 to 1, got '1.5'"},
        {{"--ad-latency", "-1"}, "--ad-latency needs seconds from 0 to 3600, got '-1'"},
        {{"--ad-seconds", "nan"}, "--ad-seconds needs seconds from 0 to 3600, got 'nan'"},
        {{"--ad-seconds"}, "--ad-seconds needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SaveDir dir;
        GameProcess game(dir.path(), c.options);
        // Finish returns the raw wait status, from which the exit code has to be extracted. The
        // other tests can compare with 0 directly, since a zero status means a normal exit with
        // code 0.
        EXPECT_EQ(WEXITSTATUS(game.Finish()), 2);
        EXPECT_NE(game.Errors().find(c.message), std::string::npos) << game.Errors();
    }
}

namespace {

// The seed's value must stay at index 1, because the continue test replaces it there. The video
// length of 1.5 s is matched by the waits in the tests below.
const std::vector<std::string> kCoverOptions = {
    "--seed",       "3",   "--now",        "2026-12-23T10:00:00+00:00",
    "--ad-latency", "0.2", "--ad-seconds", "1.5"};

// Lets a second and a half pass while the card is up and says how far the level clock moved.
double ClockMovedBehindTheCard(GameProcess& game) {
    // The clock counts down, so before minus after is positive when it runs and 0 when it stands
    // still.
    const double before = game.Send("state")["levelTime"];
    // As long as the video itself, so a card that has just opened passes the moment of payment
    // within this wait.
    game.Send("wait 1.5");
    const auto state = game.Send("state");
    EXPECT_FALSE(state["ad"].is_null()) << "the card closed by itself";
    return before - state["levelTime"].get<double>();
}

// Presses a video offer and steps until its card is on screen.
void OpenVideo(GameProcess& game, const std::string& button) {
    // A failed assertion here leaves only this helper, not the calling test.
    ASSERT_EQ(game.Send("press " + button)["ok"], true) << game.LastLine();
    // Steps one frame at a time and stops at the first frame with a card, so hardly any of the
    // video has played when the caller starts measuring. The limit of 60 steps keeps a missing
    // card from looping forever.
    for (int i = 0; i < 60 && game.Send("state")["ad"].is_null(); ++i) game.Send("step 1");
    ASSERT_FALSE(game.Send("state")["ad"].is_null());
}

// Closes the card and says how far the level clock moved in the second after it.
double ClockMovedAfterClosing(GameProcess& game) {
    EXPECT_EQ(game.Send("press adCloseBtn")["ok"], true) << game.LastLine();
    // Lets the closing take effect before the first reading, so the second measured holds only
    // running time.
    game.Send("step 2");
    const double before = game.Send("state")["levelTime"];
    game.Send("wait 1");
    return before - game.Send("state")["levelTime"].get<double>();
}

}  // namespace

TEST(Ads, TheLevelClockStandsStillBehindABoosterVideo) {
    SaveDir dir;
    GameProcess game(dir.path(), kCoverOptions);
    // With no hints in stock, the hint button leads to the video offer that yesBtn accepts.
    ASSERT_EQ(game.Send("prefs set cfs-hint- int 0")["ok"], true);
    game.Send("wait 3");
    ASSERT_EQ(game.Send("press playBtn")["ok"], true);
    game.Send("wait 1");
    ASSERT_EQ(game.Send("state")["state"], "Play");
    ASSERT_EQ(game.Send("press hintBtn")["ok"], true);
    game.Send("wait 1");
    OpenVideo(game, "yesBtn");
    // Compared exactly, because the clock must not move by even one frame.
    EXPECT_EQ(ClockMovedBehindTheCard(game), 0.0);  // also once the video has paid
    EXPECT_EQ(game.Send("state")["ad"]["rewardEarned"], true);
    EXPECT_NEAR(ClockMovedAfterClosing(game), 1.0, 0.02);
}

TEST(Ads, TheLevelClockStandsStillBehindAContinueVideoThatHasPaid) {
    SaveDir dir;
    // A copy, since the shared options are const; this test needs a different seed.
    std::vector<std::string> options = kCoverOptions;
    options[1] = "4";
    GameProcess game(dir.path(), options);
    ASSERT_EQ(game.Send("prefs set cfs-level- int 40")["ok"], true);  // room to lose
    game.Send("wait 3");
    ASSERT_EQ(game.Send("press playBtn")["ok"], true);
    game.Send("wait 1");
    auto state = tessera::testing::LoseByTaps(game);
    ASSERT_EQ(state["state"], "GameOver");
    OpenVideo(game, "reviveBtn");
    // Slightly longer than the 1.5 s video, so the reward has been earned before the state is
    // read.
    game.Send("wait 1.6");  // the video pays and the level plays on behind the card
    state = game.Send("state");
    ASSERT_EQ(state["state"], "Play");
    ASSERT_EQ(state["ad"]["rewardEarned"], true);
    // The level is back in Play here, so only the open card can be holding the clock. The wait
    // starts after the payment, unlike in the booster test.
    EXPECT_EQ(ClockMovedBehindTheCard(game), 0.0);
    EXPECT_NEAR(ClockMovedAfterClosing(game), 1.0, 0.02);
}

TEST(Ads, TheDebugPanelOpensOnlyWithDebugAndDrivesBoostersAdsAndTestMode) {
    // Looks among the buttons of a state already fetched, so several names can be checked against
    // one answer.
    auto hasButton = [](const nlohmann::json& state, const std::string& name) {
        const auto& buttons = state["buttons"];
        return std::any_of(buttons.begin(), buttons.end(),
                           [&](const auto& b) { return b["name"] == name; });
    };
    {
        SaveDir dir;
        // The run without --debug ends with this block and has its own save folder, so nothing
        // carries over to the second run.
        GameProcess game(dir.path(), {"--seed", "3"});
        game.Send("wait 3");
        EXPECT_FALSE(hasButton(game.Send("state"), "adminAddHint"));
    }
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "3", "--debug", "--ad-latency", "0.2"});
    game.Send("wait 3");
    for (const char* button : {"adminAddUndo", "adminAddRefresh", "adminAddHint", "adminAddHint"})
        ASSERT_EQ(game.Send(std::string("press ") + button)["ok"], true) << game.LastLine();
    auto state = game.Send("state");
    // Stocks start at 0 on a fresh save and grow by one per press; adminAddHint was pressed twice.
    EXPECT_EQ(state["stocks"], (nlohmann::json{{"undo", 1}, {"refresh", 1}, {"hint", 2}}));

    using tessera::testing::TextsNamed;
    EXPECT_EQ(TextsNamed(state, "adminTestModeText"), std::vector<std::string>{"Test Mode: OFF"});
    // The switch is listed under controls and is tapped by position instead of pressed by name. If
    // it were missing, no tap would be sent and the text check below would fail.
    for (const auto& control : state["controls"])
        if (control["name"] == "adminTestMode") {
            const auto& r = control["rect"];
            // The rectangle holds x, y, width and height, so 10, 20, 100, 40 gives a tap at its
            // centre, 60, 40.
            const double x = r[0].get<double>() + r[2].get<double>() / 2;
            const double y = r[1].get<double>() + r[3].get<double>() / 2;
            game.Send("tap " + std::to_string(x) + " " + std::to_string(y));
        }
    EXPECT_EQ(TextsNamed(game.Send("state"), "adminTestModeText"),
              std::vector<std::string>{"Test Mode: On"});

    ASSERT_EQ(game.Send("press adminShowVideo")["ok"], true);
    // Leaves ample time for the 0.2 s latency before the card is expected.
    game.Send("wait 1");
    state = game.Send("state");
    ASSERT_FALSE(state["ad"].is_null());
    EXPECT_EQ(state["ad"]["format"], "rewarded");
    ASSERT_EQ(game.Send("press adCloseBtn")["ok"], true);
    game.Send("wait 0.5");
    ASSERT_EQ(game.Send("press adminCloseBtn")["ok"], true);
    // Closing the panel takes its buttons out of the state again.
    EXPECT_FALSE(hasButton(game.Send("state"), "adminAddHint"));
    EXPECT_EQ(game.Send("quit")["ok"], true);
}
