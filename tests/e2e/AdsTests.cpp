#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/GameProcess.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;

namespace {

int CountLines(const nlohmann::json& lines, const std::string& text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
        return line.template get<std::string>().ends_with(text);
    }));
}

}  // namespace

TEST(Ads, BannerIsUpSoonAfterStartAndNoFullScreenAdOrLinkYet) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "3", "--ad-latency", "0.1"});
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
    EXPECT_EQ(game.Send("state")["analytics"], nlohmann::json::array());
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

TEST(Ads, UnusableNetworkOptionsAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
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
        EXPECT_EQ(WEXITSTATUS(game.Finish()), 2);
        EXPECT_NE(game.Errors().find(c.message), std::string::npos) << game.Errors();
    }
}
