#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "engine/data/PrefStore.h"
#include "engine/data/TempDir.h"

namespace engine {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

class PrefStoreTest : public ::testing::Test {
  protected:
    PrefStoreTest() { log.SetEchoToStderr(false); }

    std::filesystem::path File() const { return dir.path() / PrefStore::kFileName; }

    std::vector<std::filesystem::path> DamagedCopies() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.sqlite.damaged-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    bool Logged(const std::string& part) {
        for (const std::string& line : log.TakeRecent()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // A real store with enough rows to span many pages, closed so the WAL is folded in.
    std::string RealDatabaseBytes() {
        {
            PrefStore store(File(), log);
            for (int i = 0; i < 400; ++i) {
                store.SetString("key-" + std::to_string(i),
                                std::string(200, static_cast<char>('a' + i % 26)));
            }
        }
        std::string bytes = ReadFile(File());
        std::filesystem::remove(File());
        return bytes;
    }

    TempDir dir;
    Log log;
};

TEST_F(PrefStoreTest, ValuesOfEveryTypePersistAcrossReopen) {
    const std::string awkward = std::string("caf\xc3\xa9 \"quoted\" '; DROP TABLE prefs; --") +
                                std::string(1, '\0') + "tail";
    {
        PrefStore store(File(), log);
        EXPECT_FALSE(store.IsInMemory());
        store.SetInt("min", INT32_MIN);
        store.SetInt("max", INT32_MAX);
        store.SetFloat("volume", 0.1f);
        store.SetString("text", awkward);
        store.SetString("empty", "");
        store.SetString(awkward, "key with odd characters");
    }
    PrefStore store(File(), log);
    EXPECT_EQ(store.GetInt("min"), INT32_MIN);
    EXPECT_EQ(store.GetInt("max"), INT32_MAX);
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetString("text"), awkward);
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString(awkward), "key with odd characters");
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetString("missing", "none"), "none");
}

TEST_F(PrefStoreTest, ReadingAnotherTypeGivesTheDefaultAndWarns) {
    PrefStore store(File(), log);
    store.SetInt("count", 5);
    log.TakeRecent();
    EXPECT_EQ(store.GetFloat("count", 2.5f), 2.5f);
    EXPECT_TRUE(Logged("\"count\" holds int, not float"));
    EXPECT_EQ(store.GetString("count", "d"), "d");
    EXPECT_EQ(store.GetInt("count"), 5);

    // A write of another type replaces the value and its type.
    store.SetString("count", "five");
    EXPECT_EQ(store.GetInt("count", -1), -1);
    EXPECT_EQ(store.GetString("count"), "five");
}

TEST_F(PrefStoreTest, DeleteAndListEntries) {
    PrefStore store(File(), log);
    store.SetString("b", "two");
    store.SetInt("a", 1);
    store.SetFloat("c", 1.5f);
    auto all = store.All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].first, "a");
    EXPECT_EQ(std::get<std::int32_t>(all[0].second), 1);
    EXPECT_EQ(std::get<std::string>(all[1].second), "two");
    EXPECT_EQ(std::get<float>(all[2].second), 1.5f);

    EXPECT_TRUE(store.DeleteKey("a"));
    EXPECT_TRUE(store.DeleteKey("never there"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 9), 9);
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.All().empty());
}

TEST_F(PrefStoreTest, DamagedFileIsKeptAsideByteForByteAndTheStoreStartsFresh) {
    std::mt19937 random(7);
    std::string noise(8192, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    std::string real = RealDatabaseBytes();
    std::string truncated = real.substr(0, real.size() / 2 + 100);
    std::string oddSchema;
    {
        sqlite3* db = nullptr;
        sqlite3_open(File().c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, amount INTEGER)", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
        oddSchema = ReadFile(File());
        std::filesystem::remove(File());
    }
    const std::pair<const char*, std::string> cases[] = {
        {"random bytes", noise},
        {"truncated database", truncated},
        {"header of a database only", real.substr(0, 100)},
        {"unexpected table layout", oddSchema},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(dir.path());
        WriteFile(File(), bytes);
        {
            PrefStore store(File(), log);
            EXPECT_FALSE(store.IsInMemory());
            EXPECT_TRUE(Logged("is damaged"));
            EXPECT_EQ(store.GetInt("key-1", -1), -1);
            EXPECT_TRUE(store.SetInt("after", 3));
        }
        auto copies = DamagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(ReadFile(copies[0]) == bytes);
        PrefStore reopened(File(), log);
        EXPECT_EQ(reopened.GetInt("after"), 3);
        EXPECT_FALSE(Logged("is damaged"));
    }
}

TEST_F(PrefStoreTest, SecondDamagedFileNeverOverwritesTheFirst) {
    WriteFile(File(), "first damaged file, not a database at all......................");
    { PrefStore store(File(), log); }
    WriteFile(File(), "second damaged file, also not a database.......................");
    { PrefStore store(File(), log); }
    auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> contents = {ReadFile(copies[0]), ReadFile(copies[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0].substr(0, 5), "first");
    EXPECT_EQ(contents[1].substr(0, 6), "second");
}

TEST_F(PrefStoreTest, JournalOfADamagedFileMovesAsideWithIt) {
    const std::string wal = File().string() + "-wal";
    WriteFile(File(), std::string(4096, 'x'));
    WriteFile(wal, "journal of the damaged file");
    {
        PrefStore store(File(), log);
        EXPECT_TRUE(store.SetInt("fresh", 1));
    }
    auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0].string() + "-wal"), "journal of the damaged file");
    EXPECT_EQ(PrefStore(File(), log).GetInt("fresh"), 1);
}

TEST_F(PrefStoreTest, UnusableLocationFallsBackToMemory) {
    WriteFile(dir.path() / "blocker", "a file where a folder should be");
    PrefStore store(dir.path() / "blocker" / PrefStore::kFileName, log);
    EXPECT_TRUE(store.IsInMemory());
    EXPECT_TRUE(Logged("in memory"));
    EXPECT_TRUE(store.SetInt("level", 4));
    EXPECT_EQ(store.GetInt("level"), 4);
}

TEST_F(PrefStoreTest, WriteSurvivesTheProcessBeingKilledRightAfter) {
    for (int round = 0; round < 50; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            Log quiet;
            quiet.SetEchoToStderr(false);
            PrefStore store(File(), quiet);
            store.SetInt("round", round);
            store.SetString("text", "round " + std::to_string(round));
            char done = 1;
            if (write(ready[1], &done, 1) != 1) _exit(2);
            pause();
            _exit(0);
        }
        close(ready[1]);
        char done = 0;
        ASSERT_EQ(read(ready[0], &done, 1), 1);
        close(ready[0]);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        PrefStore store(File(), log);
        ASSERT_EQ(store.GetInt("round", -1), round);
        ASSERT_EQ(store.GetString("text"), "round " + std::to_string(round));
    }
}

}  // namespace
}  // namespace engine
