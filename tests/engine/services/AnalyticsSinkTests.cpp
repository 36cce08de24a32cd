/*
 * Runs the analytics sink against real paths and checks both of its outputs: the file of JSON
 * lines and the events it keeps in memory. A user property gets a line in the file but does not
 * count as a recent event. When the file cannot be written, the events are still kept and the log
 * gets a single warning.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "engine/services/AnalyticsSink.h"

using namespace engine;

TEST(AnalyticsSink, WritesOneTypedJsonObjectPerLineAndKeepsRecentEvents) {
    const test::TempDir saves("analytics");
    const std::filesystem::path& dir = saves.path();
    {
        Log log;
        // The sink lives in this inner block so that it is gone before the file is read back. Its
        // clock is passed in, which makes the time in the file predictable.
        AnalyticsSink sink(dir / "analytics.jsonl", log,
                           [] { return std::string("2026-01-02T03:04:05+01:00"); });
        sink.SetUserProperty("Android", "User");
        // The explicit types matter: "3" must stay a string and 42 must be written as an int64.
        sink.LogEvent("level_start", {{"level", std::string("3")}, {"score", int64_t{42}}});
        EXPECT_TRUE(log.TakeRecent().empty());
        const auto recent = sink.TakeRecent();
        ASSERT_EQ(recent.size(), 1u);
        EXPECT_EQ(recent[0].name, "level_start");
        EXPECT_TRUE(sink.TakeRecent().empty());
    }
    std::ifstream in(dir / "analytics.jsonl");
    std::string first, second, extra;
    std::getline(in, first);
    std::getline(in, second);
    // A third read fails, so the file holds exactly the property and the event.
    EXPECT_FALSE(std::getline(in, extra));
    EXPECT_EQ(nlohmann::json::parse(first)["userProperty"], "Android");
    const auto event = nlohmann::json::parse(second);
    EXPECT_EQ(event["name"], "level_start");
    EXPECT_EQ(event["parameters"][0]["type"], "string");
    EXPECT_EQ(event["parameters"][0]["value"], "3");
    EXPECT_EQ(event["parameters"][1]["type"], "int64");
    EXPECT_EQ(event["parameters"][1]["value"], 42);
    EXPECT_EQ(event["time"], "2026-01-02T03:04:05+01:00");
}

// A folder where the file should be cannot be opened; /dev/full opens and refuses every write.
TEST(AnalyticsSink, AnUnwritableFileWarnsOnceAndKeepsTheEventsInMemory) {
    const test::TempDir saves("analytics");
    const std::filesystem::path& dir = saves.path();
    // Makes a folder under the file's own name, so opening it fails.
    std::filesystem::create_directories(dir / "analytics.jsonl");
    for (const std::filesystem::path& file :
         {dir / "analytics.jsonl", std::filesystem::path("/dev/full")}) {
        SCOPED_TRACE(file.string());
        Log log;
        log.SetEchoToStderr(false);
        AnalyticsSink sink(file, log, [] { return std::string("2026-01-02T03:04:05+01:00"); });
        sink.SetUserProperty("Android", "User");
        // With the property that makes four failed writes, yet one warning is expected.
        for (int i = 0; i < 3; ++i) sink.LogEvent("level_start", {{"level", int64_t{i}}});
        const auto lines = log.TakeRecent();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
        EXPECT_EQ(sink.TakeRecent().size(), 3u);
    }
}
