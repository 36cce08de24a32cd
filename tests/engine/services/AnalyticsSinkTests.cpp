#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/services/AnalyticsSink.h"

using namespace engine;

TEST(AnalyticsSink, WritesOneTypedJsonObjectPerLineAndKeepsRecentEvents) {
    const auto dir = std::filesystem::temp_directory_path() / "tessera-analytics-test";
    std::filesystem::remove_all(dir);
    {
        AnalyticsSink sink(dir / "analytics.jsonl",
                           [] { return std::string("2026-01-02T03:04:05+01:00"); });
        sink.SetUserProperty("Android", "User");
        sink.LogEvent("level_start", {{"level", std::string("3")}, {"score", int64_t{42}}});
        const auto recent = sink.TakeRecent();
        ASSERT_EQ(recent.size(), 1u);
        EXPECT_EQ(recent[0].name, "level_start");
        EXPECT_TRUE(sink.TakeRecent().empty());
    }
    std::ifstream in(dir / "analytics.jsonl");
    std::string first, second, extra;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_FALSE(std::getline(in, extra));
    EXPECT_EQ(nlohmann::json::parse(first)["userProperty"], "Android");
    const auto event = nlohmann::json::parse(second);
    EXPECT_EQ(event["name"], "level_start");
    EXPECT_EQ(event["parameters"][0]["type"], "string");
    EXPECT_EQ(event["parameters"][0]["value"], "3");
    EXPECT_EQ(event["parameters"][1]["type"], "int64");
    EXPECT_EQ(event["parameters"][1]["value"], 42);
    EXPECT_EQ(event["time"], "2026-01-02T03:04:05+01:00");
    std::filesystem::remove_all(dir);
}
