/*
 * Pins down how a text line becomes a DriverCommand or an error string, and how errors travel back
 * as JSON. Accepted lines are checked by their fields, refused ones by how their message starts.
 * Values on a limit are in the first test and values just past it in the second, so moving such a
 * bound fails one of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DriverCommand.h"
#include "app/Options.h"

namespace tessera {
namespace {

using Kind = DriverCommand::Kind;

TEST(DriverCommand, ReadsEachCommandWithItsArguments) {
    auto parse = [](const std::string& line) {
        auto parsed = ParseDriverCommand(line);
        EXPECT_TRUE(std::holds_alternative<DriverCommand>(parsed)) << line;
        // A refused line is reported above and then replaced by a default command, because
        // std::get on the wrong alternative would throw.
        return std::holds_alternative<DriverCommand>(parsed) ? std::get<DriverCommand>(parsed)
                                                             : DriverCommand{};
    };
    EXPECT_EQ(parse("step 216000").frames, 216000);
    // A leading tab, a run of spaces and a trailing carriage return must not stop a line from
    // parsing.
    EXPECT_EQ(parse("\tstep   0 \r").kind, Kind::Step);
    EXPECT_EQ(parse("wait 3600").seconds, 3600);
    EXPECT_EQ(parse("touch cancelled 1.5 2").phase, engine::TouchPhase::Canceled);
    // A missing count is told apart from a count of zero: it reads as -1.
    EXPECT_EQ(parse("bot").moves, -1);
    EXPECT_EQ(parse("bot 0").moves, 0);
    EXPECT_EQ(parse("solve").kind, Kind::Solve);
    const DriverCommand pref = parse("prefs set cfs-level- int -7");
    EXPECT_EQ(pref.kind, Kind::PrefsSet);
    EXPECT_EQ(pref.text, "cfs-level-");
    EXPECT_EQ(pref.intValue, -7);
    EXPECT_TRUE(parse("focus gained").gained);
    EXPECT_EQ(parse("clock add -86400").seconds, -86400);
    const DriverCommand back = parse("key Shift+TAB");
    EXPECT_EQ(back.kind, Kind::Key);
    EXPECT_EQ(back.key, engine::Key::Tab);
    EXPECT_TRUE(back.shift);
    EXPECT_EQ(parse("key escape").key, engine::Key::Back);
    EXPECT_EQ(parse("key u").key, engine::Key::U);
    // An upper-case letter does not imply shift; the prefix in Shift+TAB is what set it above.
    EXPECT_FALSE(parse("key U").shift);
    const DriverCommand hover = parse("hover 12.5 40");
    EXPECT_EQ(hover.kind, Kind::Hover);
    EXPECT_FALSE(hover.away);
    EXPECT_EQ(hover.x, 12.5f);
    EXPECT_EQ(hover.y, 40);
    EXPECT_TRUE(parse("hover none").away);
    const DriverCommand resize = parse("resize 2340 1080");
    EXPECT_EQ(resize.kind, Kind::Resize);
    EXPECT_EQ(resize.x, 2340);
    EXPECT_EQ(resize.y, 1080);
    EXPECT_EQ(resize.insets, engine::SafeInsets{});
    // Insets follow the order top, right, bottom, left, so the 47.5 belongs to the bottom.
    EXPECT_EQ(parse("resize 540 1170 65 0 47.5 0").insets, (engine::SafeInsets{65, 0, 47.5f, 0}));
}

TEST(DriverCommand, RefusesOutOfBoundsAndMalformedLinesWithTheUsage) {
    // Several values sit one past a limit: 216001 frames, 63 and 8193 pixels, and 2147483648, one
    // above the largest 32-bit int. 1e39 is beyond float's range of about 3.4e38, and insets of
    // 600 and 570 use up the whole height of 1170.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty command"},
        {"step 216001", "usage: step N (0 to 216000 frames)"},
        {"step -1", "usage: step"},
        {"step 1e3", "usage: step"},
        {"wait 3600.5", "usage: wait S (0 to 3600 seconds)"},
        {"wait nan", "usage: wait"},
        {"tap inf 1", "usage: tap"},
        {"touch began nan 1", "usage: touch"},
        {"clock add inf", "usage: clock add"},
        {"prefs set k int 2147483648", "not an integer"},
        {"prefs set k float 1e39", "not a number"},
        {"prefs set k blob 1", "type must be"},
        {"state now", "usage: state (no arguments)"},
        {"bot 1 2", "usage: bot"},
        {"solve 3", "usage: solve (no arguments)"},
        {"key", "usage: key"},
        {"key uu", "usage: key"},
        {"key shift+", "usage: key"},
        {"key 7", "usage: key"},
        {"key tab tab", "usage: key"},
        {"hover", "usage: hover"},
        {"hover 5", "usage: hover"},
        {"hover none 5", "usage: hover"},
        {"hover nan 5", "usage: hover"},
        {"resize 1080", "usage: resize W H [TOP RIGHT BOTTOM LEFT] (pixels, W and H 64 to 8192"},
        {"resize 540 1170 65 0 47", "usage: resize"},
        {"resize 540 1170 65 0 -1 0", "usage: resize"},
        {"resize 540 1170 600 0 570 0", "usage: resize"},
        {"resize 63 1920", "usage: resize"},
        {"resize 1080 8193", "usage: resize"},
        {"resize 1080.5 1920", "usage: resize"},
        {"dance", "unknown command 'dance'"},
    };
    for (const auto& [line, error] : cases) {
        const auto parsed = ParseDriverCommand(line);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << line;
        // rfind with start 0 can match only at the front, so this is a prefix test.
        EXPECT_EQ(std::get<std::string>(parsed).rfind(error, 0), 0u)
            << line << ": " << std::get<std::string>(parsed);
    }
}

TEST(DriverCommand, EveryAnswerIsValidJsonWhateverBytesItEchoes) {
    // Bytes that are not valid UTF-8: ff and fe do not occur in it, c3 lacks its second byte and
    // 80 is a continuation without a start. The last string passes its length, since the
    // constructor would otherwise stop at the nul.
    const std::vector<std::string> lines = {"dance \xff\xfe", "press \xc3\x28",
                                            "prefs set k int \x80", std::string("nul\0byte", 8)};
    for (const std::string& line : lines) {
        const auto parsed = ParseDriverCommand(line);
        const std::string error =
            std::holds_alternative<std::string>(parsed) ? std::get<std::string>(parsed) : "";
        const std::string answer = DriverAnswerLine(DriverFail(error));
        // With exceptions off, bad JSON comes back as a discarded value that the assertion can
        // report.
        const auto json = nlohmann::json::parse(answer, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << answer;
        EXPECT_EQ(json["ok"], false);
        EXPECT_EQ(answer.find('\n'), std::string::npos);
    }
}

TEST(DriverCommand, HelpNamesTheBoundOfEveryLongCommand) {
    const std::string help = HelpText();
    for (const char* bound : {"at most 216000", "at most 3600", "600 frames pass", "SIGTERM"})
        EXPECT_NE(help.find(bound), std::string::npos) << bound;
}

}  // namespace
}  // namespace tessera
