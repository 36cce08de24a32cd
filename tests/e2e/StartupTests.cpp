/*
 * Runs the game as a child process and checks how it starts, answers commands, ends and saves. A
 * test makes a SaveDir, starts a GameProcess on it, sends text commands and reads the state, prefs
 * or log out of the JSON answers. Game time moves by the step and wait commands, so the tests
 * count frames instead of sleeping. The Persistence tests mostly start a second game on the same
 * directory once the first has ended, so what it reports must have come from disk.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "data/SaveWarning.h"
#include "e2e/GameProcess.h"
#include "engine/data/PrefStore.h"

using tessera::testing::GameProcess;
using tessera::testing::SaveDir;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The empty braces are the end-of-stream iterator, so this reads to the end; a file that
    // cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Steps until the state is `wanted`, at most `seconds` of game time; returns the last state.
nlohmann::json StepUntil(GameProcess& game, const std::string& wanted, double seconds) {
    nlohmann::json state;
    // Each round steps 6 frames of 1/60 s, a tenth of a second: 10 seconds make 100 rounds.
    for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
        state = game.Send("state");
        if (state["state"] == wanted) return state;
        game.Send("step 6");
    }
    // After a timeout this is the state from before the last step, or null if there was no round
    // at all, so a caller that depends on the state must check it.
    return state;
}

}  // namespace

TEST(Startup, LoadingCountsToOneHundredThenMainMenuWithMusic) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--seed", "7"});
    std::vector<std::string> texts;
    nlohmann::json state;
    // One frame at a time, since a longer step could pass over a percentage. The 600 frames are a
    // limit of ten seconds, for a game that never reaches the menu.
    for (int frame = 0; frame < 600; ++frame) {
        state = game.Send("state");
        ASSERT_TRUE(state["ok"]) << game.LastLine();
        if (state.contains("loading") && state["loading"].is_object()) {
            const std::string text = state["loading"]["text"];
            // A text that stays for several frames is kept once; a skipped number or a step
            // backwards still makes the list differ from the expected one.
            if (texts.empty() || texts.back() != text) texts.push_back(text);
        }
        if (state["state"] == "MainMenu") break;
        game.Send("step 1");
    }
    EXPECT_EQ(state["state"], "MainMenu");
    std::vector<std::string> expected;
    for (int p = 1; p <= 100; ++p) {
        char text[32];
        // Pads to two digits, not three: 1 gives "Loading...01 %" and 100 gives "Loading...100 %".
        std::snprintf(text, sizeof text, "Loading...%02d %%", p);
        expected.push_back(text);
    }
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(state["music"]["clip"], "music_bg");
    EXPECT_EQ(state["music"]["playing"], true);
    EXPECT_EQ(game.Send("quit")["ok"], true);
    EXPECT_EQ(game.Finish(), 0);
}

TEST(Startup, AnswersEveryCommandWithOneJsonLine) {
    SaveDir dir;
    GameProcess game(dir.path());
    for (const char* command :
         {"state", "step 2", "wait 0.1", "tap 10 10", "touch began 5 5", "touch ended 5 5", "back",
          "focus lost", "focus gained", "clock set 2026-12-31T23:59:00+01:00", "clock add 120",
          "prefs", "log"}) {
        const auto answer = game.Send(command);
        // The answer is const, and indexing a const value that is not an object throws, so the
        // test has to stop here first.
        ASSERT_TRUE(answer.is_object()) << command << ": " << game.LastLine();
        EXPECT_EQ(answer["ok"], true) << command << ": " << game.LastLine();
    }
    // Bytes that are not UTF-8 come back in the error, replaced, and the game keeps answering.
    for (const char* odd :
         {"", "dance", "step x", "step -1", "tap 1", "touch sideways 1 1", "press nothing",
          "clock set yesterday", "focus maybe", "dance \xff\xfe", "press \xc3\x28",
          "clock set \xe2\x82", "prefs set k int \x80", "step 216001", "wait 3601", "tap nan 1",
          "clock add inf", "state now"}) {
        const auto answer = game.Send(odd);
        ASSERT_TRUE(answer.is_object()) << "'" << odd << "': " << game.LastLine();
        EXPECT_EQ(answer["ok"], false) << odd;
        EXPECT_TRUE(answer["error"].is_string()) << odd;
    }
    // The time comes back with the offset it was given, and the refused clock commands above have
    // left the clock usable.
    EXPECT_EQ(game.Send("clock set 2026-12-31T23:59:00+01:00")["now"], "2026-12-31T23:59:00+01:00");
}

TEST(Startup, AGameThatHasGoneFailsTheTestInsteadOfEndingTheTestBinary) {
    SaveDir dir;
    GameProcess game(dir.path());
    game.Kill(SIGKILL);
    // After a deliberate Kill the null must come without a reported failure, which would fail this
    // very test.
    EXPECT_TRUE(game.Send("state").is_null());
}

// Without it a game that could not start shows as nothing but empty answers.
TEST(Startup, AGameThatEndsBeforeAnsweringFailsWithItsExitStatusAndLog) {
    SaveDir dir;
    GameProcess game(dir.path(), {"--no-such-option"});
    ::testing::TestPartResultArray failures;
    // Declared outside the block because a check made inside it would land in the captured
    // failures instead of failing this test.
    nlohmann::json answer;
    {
        ::testing::ScopedFakeTestPartResultReporter capture(&failures);
        answer = game.Send("state");
        game.Send("state");  // reported once
    }
    EXPECT_TRUE(answer.is_null());
    // Has to stop the test when nothing was captured: asking for result 0 of an empty array aborts
    // the whole binary.
    ASSERT_EQ(failures.size(), 1);
    const std::string report = failures.GetTestPartResult(0).message();
    EXPECT_NE(report.find("exited with code 2 before answering 'state'"), std::string::npos)
        << report;
    EXPECT_NE(report.find("unknown option '--no-such-option'"), std::string::npos) << report;
}

TEST(Persistence, PrefsSurviveARestart) {
    SaveDir dir;
    {
        GameProcess game(dir.path());
        ASSERT_EQ(game.Send("prefs set probe int 41")["ok"], true);
        StepUntil(game, "MainMenu", 10);
        game.Send("focus lost");  // a loss of focus writes the volumes
        game.Send("quit");
        // Waits for the first game to end, so that the second one does not open the prefs while
        // they are still in use.
        ASSERT_EQ(game.Finish(), 0);
    }
    GameProcess game(dir.path());
    // Copies the prefs out of the temporary answer; a reference would dangle after this line.
    const auto prefs = game.Send("prefs")["prefs"];
    EXPECT_EQ(prefs["probe"], 41);
    EXPECT_EQ(prefs["sound-state-"], 1.0);
    EXPECT_EQ(prefs["music-state-"], 1.0);
}

TEST(Persistence, AKillRightAfterAWriteKeepsTheWrite) {
    SaveDir dir;
    for (int round = 1; round <= 20; ++round) {
        GameProcess game(dir.path());
        // Each round checks the write of the round before: round 5 must find 4. In round 1 the key
        // is missing and the default 0 matches.
        ASSERT_EQ(game.Send("prefs")["prefs"].value("probe", 0), round - 1);
        ASSERT_EQ(game.Send("prefs set probe int " + std::to_string(round))["ok"], true);
        // SIGKILL cannot be caught, so no code at exit can save the value; it must have been
        // stored by the time the command was answered.
        game.Kill(SIGKILL);
    }
    // The write of round 20 has no later round to read it, hence one more start.
    GameProcess game(dir.path());
    EXPECT_EQ(game.Send("prefs")["prefs"]["probe"], 20);
}

TEST(Persistence, SigtermEndsTheGameAsANormalQuitInALongCommandAndWhileIdle) {
    for (const bool busy : {true, false}) {
        SCOPED_TRACE(busy ? "during a long step" : "waiting for a command");
        // A new directory per round, so the volumes saved in the first round cannot satisfy the
        // second.
        SaveDir dir;
        {
            GameProcess game(dir.path());
            StepUntil(game, "MainMenu", 10);
            // Write does not wait for the answer as Send does, so the signal arrives during the
            // step; 216000 frames are an hour of game time.
            if (busy) game.Write("step 216000");
            // Zero means the game left through its normal exit and was not ended by the signal.
            EXPECT_EQ(game.Kill(SIGTERM), 0);
            EXPECT_NE(game.Errors().find("] Quit"), std::string::npos) << game.Errors();
        }
        // A quit counts as a loss of focus, which saves the volumes.
        GameProcess game(dir.path());
        const auto prefs = game.Send("prefs")["prefs"];
        EXPECT_EQ(prefs["sound-state-"], 1.0) << prefs;
    }
}

TEST(Persistence, ADamagedPrefsFileStartsWithDefaultsAndIsKept) {
    SaveDir dir;
    const std::string garbage = "this is not a database, just some bytes\x01\x02\x03";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the game starts.
    std::ofstream(dir.path() / "prefs.sqlite", std::ios::binary) << garbage;
    GameProcess game(dir.path());
    const auto state = StepUntil(game, "MainMenu", 10);
    EXPECT_EQ(state["state"], "MainMenu");
    EXPECT_EQ(state["level"], 1);
    // Still empty at the menu, since the volumes are written on a loss of focus and none has come
    // yet.
    EXPECT_EQ(game.Send("prefs")["prefs"].size(), 0u);
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().starts_with("prefs.sqlite.damaged")) {
            ++kept;
            EXPECT_EQ(ReadFile(entry.path()), garbage);
        }
    EXPECT_EQ(kept, 1);
    const auto lines = game.Send("log")["lines"];
    bool reported = false;
    for (const auto& line : lines) reported |= line.get<std::string>().find("[error]") == 0;
    EXPECT_TRUE(reported) << lines.dump();
}

namespace {

bool AnyLineHas(const nlohmann::json& lines, const std::string& part) {
    for (const auto& line : lines)
        if (line.get<std::string>().find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

// No file may grow by a byte (as on a full disk): the game shows the saved level, tells the
// player once, keeps what is played and writes it as soon as the limit is lifted.
TEST(Persistence, UnderAFileSizeLimitProgressIsShownKeptAndSavedOnceLifted) {
    SaveDir dir;
    {
        GameProcess game(dir.path());
        // Saved by a game without a limit, as the limited one below could not store a level to
        // show.
        ASSERT_EQ(game.Send("prefs set cfs-level- int 7")["ok"], true);
        game.Send("quit");
        ASSERT_EQ(game.Finish(), 0);
    }
    GameProcess game(dir.path(), {}, rlim_t{0});
    auto state = StepUntil(game, "MainMenu", 10);
    ASSERT_EQ(state["state"], "MainMenu");
    EXPECT_EQ(state["level"], 7);
    game.Send("step 30");
    state = game.Send("state");
    EXPECT_NE(state["texts"].dump().find(tessera::SaveWarning::kTitle), std::string::npos)
        << state["texts"].dump();
    EXPECT_TRUE(AnyLineHas(game.Send("log")["lines"], "cannot write"));

    // The command reports the failed write, yet the new level counts at once from memory.
    EXPECT_EQ(game.Send("prefs set cfs-level- int 8")["ok"], false);
    EXPECT_EQ(game.Send("state")["level"], 8);

    rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    // The game gets the limits this test process runs under; the infinite values stay only if they
    // cannot be read.
    getrlimit(RLIMIT_FSIZE, &unlimited);
    // Changes the limit of the running game, so the same process that holds the unsaved level has
    // to write it.
    ASSERT_EQ(prlimit(game.Pid(), RLIMIT_FSIZE, &unlimited, nullptr), 0);
    game.Send("wait 3");
    EXPECT_TRUE(AnyLineHas(game.Send("log")["lines"], "changes kept in memory are saved"));
    // Killed rather than quit, so that a save on quitting cannot hide a missing one.
    game.Kill(SIGKILL);

    engine::Log log;
    log.SetEchoToStderr(false);
    // Reads the file through the store itself, with no game running that could supply the value.
    EXPECT_EQ(
        engine::PrefStore(dir.path() / engine::PrefStore::kFileName, log).GetInt("cfs-level-"), 8);
}
