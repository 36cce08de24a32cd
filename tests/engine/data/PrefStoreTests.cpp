/*
 * Runs PrefStore against real SQLite files in a temporary folder, through typed reads and writes,
 * damaged files, unopenable paths, disks that refuse writes and a killed process. The usual
 * pattern is to let one store close at the end of an inner scope and then open the same path
 * again, so that the second store shows what reached the disk. The log serves as evidence too, and
 * reading it empties it, so the order of log checks matters. The disk tests share one helper that
 * takes the way to break and mend the disk as callbacks.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <random>

#include "TempDir.h"
#include "engine/data/PrefStore.h"

namespace engine {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Stores are locals of the test bodies, not members, so they close before the folder and the log
// they use are destroyed.
class PrefStoreTest : public ::testing::Test {
  protected:
    PrefStoreTest() { log.SetEchoToStderr(false); }

    std::filesystem::path File() const { return dir.path() / PrefStore::kFileName; }

    // Counts damaged databases rather than files: a journal moved aside with its database carries
    // the same prefix and is skipped by its suffix. Directory order is unspecified, hence the
    // sort.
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

    // Takes all recent lines out of the log, including those after a match. A second call
    // therefore sees only what was logged since the first, and two checks on the same batch of
    // lines cannot both succeed.
    bool Logged(const std::string& part) {
        for (const std::string& line : log.TakeRecent()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // A real store with enough rows to span many pages, closed so the WAL is folded in.
    std::string RealDatabaseBytes() {
        {
            // The 400 values alone come to 80,000 bytes, so half of the file still leaves out many
            // pages. The inner scope must end before the file is read, or recent rows could still
            // be in the journal.
            PrefStore store(File(), log);
            for (int i = 0; i < 400; ++i) {
                store.SetString("key-" + std::to_string(i),
                                std::string(200, static_cast<char>('a' + i % 26)));
            }
        }
        std::string bytes = ReadFile(File());
        // The caller gets the bytes only; the path is free again for whatever it writes there
        // next.
        std::filesystem::remove(File());
        return bytes;
    }

    // A save at level 7 is made while the disk takes writes; then `refuse` makes the disk refuse
    // them for real, and `lift` undoes that while the store still runs.
    void ProgressIsReadKeptAndSavedOnceTheDiskTakesWrites(const std::filesystem::path& file,
                                                          const std::function<void()>& refuse,
                                                          const std::function<void()>& lift) {
        {
            PrefStore store(file, log);
            store.SetInt("cfs-level-", 7);
            store.SetString("skin_current", "fruits");
        }
        // Runs while no store has the file open. A remount to read-only would fail as busy if a
        // file on the disk were still open for writing.
        refuse();
        {
            PrefStore store(file, log);
            // A disk that refuses writes differs from an unusable path: the saved values are still
            // read from the file, so the store does not count as in memory although it cannot
            // save.
            EXPECT_FALSE(store.IsInMemory());
            EXPECT_FALSE(store.CanSave());
            EXPECT_TRUE(Logged("keeping changes in memory"));
            EXPECT_EQ(store.GetInt("cfs-level-"), 7);
            EXPECT_EQ(store.GetString("skin_current"), "fruits");

            // False means not saved, not rejected: the new level is readable at once, and the
            // deleted key is gone from reads.
            EXPECT_FALSE(store.SetInt("cfs-level-", 8));
            EXPECT_FALSE(store.DeleteKey("skin_current"));
            // This key has never been on disk, so the later save has to insert a row as well as
            // update one and delete one.
            store.SetFloat("sound-state-", 0.5f);
            EXPECT_EQ(store.GetInt("cfs-level-"), 8);
            EXPECT_FALSE(store.HasKey("skin_current"));
            // The level and the sound state remain; the skin was deleted, though its row is still
            // in the file.
            EXPECT_EQ(store.All().size(), 2u);
            // A retry that fails must keep the pending changes, since the retry after the disk is
            // mended has to save these same ones.
            EXPECT_FALSE(store.RetryUnsaved());
            EXPECT_FALSE(store.CanSave());

            lift();
            EXPECT_TRUE(store.RetryUnsaved());
            EXPECT_TRUE(Logged("changes kept in memory are saved"));
            EXPECT_TRUE(store.CanSave());
            // Once the retry has succeeded, writes go to disk directly again. The reopened store
            // must read 9, so the kept 8 may not be written over it later.
            EXPECT_TRUE(store.SetInt("cfs-level-", 9));
        }
        PrefStore store(file, log);
        EXPECT_EQ(store.GetInt("cfs-level-"), 9);
        // The deletion was made while the disk refused writes, so it has to reach the file as
        // well, or the old skin would return here.
        EXPECT_FALSE(store.HasKey("skin_current"));
        EXPECT_EQ(store.GetFloat("sound-state-"), 0.5f);
        // Refused writes are not damage, so no copy may have been set aside next to the file.
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
    }

    TempDir dir;
    Log log;
};

// A small filesystem of its own, for a disk that fills up or turns read-only. Needs the right
// to mount (root); `Mounted()` is false elsewhere.
class SmallDisk {
  public:
    // The mount point must exist before the mount. If mounting fails, a plain folder is left there
    // and the tests skip.
    explicit SmallDisk(const std::filesystem::path& at) : at_(at) {
        std::filesystem::create_directories(at_);
        mounted_ = mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=1m") == 0;
    }
    ~SmallDisk() {
        // A lazy unmount detaches the disk even if something on it is still open. The disk is a
        // local of the test, so this happens before the fixture's folder is destroyed.
        if (mounted_) umount2(at_.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same path a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    // Writes a filler file until the disk has no room left.
    void Fill() {
        std::ofstream filler(at_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // The flush after each block brings a full disk to light at once instead of leaving the
        // block in the stream's buffer. With 1 MiB in blocks of 4096 bytes, the loop ends after at
        // most 256 of them.
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    void Empty() { std::filesystem::remove(at_ / "filler"); }
    bool SetReadOnly(bool readOnly) {
        // Without the remount flag a second, empty filesystem would be mounted on top and hide the
        // saved file instead of changing the existing mount.
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mount("tmpfs", at_.c_str(), "tmpfs", flags, "size=1m") == 0;
    }

  private:
    std::filesystem::path at_;
    bool mounted_ = false;
};

TEST_F(PrefStoreTest, ValuesOfEveryTypePersistAcrossReopen) {
    // Accented UTF-8, quotes and SQL text would break a statement built by pasting strings
    // together. The zero byte is added as a separate string because a C string would end there; it
    // catches code that stores text only up to the first zero.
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
    // Exact comparison is right here: a float widened to the double that SQLite stores and
    // narrowed again gives the same float.
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetString("text"), awkward);
    // An empty string is a stored value, not a missing one, so the caller's default must not
    // replace it.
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
    // The stored 5 is not converted to 5.0; a read of the wrong type gets the caller's default and
    // leaves the value alone, as the later integer read shows.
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
    // The keys went in as b, a, c and must come back sorted by name. Each std::get throws if the
    // entry holds another type, so these checks cover the types too.
    auto all = store.All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].first, "a");
    EXPECT_EQ(std::get<std::int32_t>(all[0].second), 1);
    EXPECT_EQ(std::get<std::string>(all[1].second), "two");
    EXPECT_EQ(std::get<float>(all[2].second), 1.5f);

    EXPECT_TRUE(store.DeleteKey("a"));
    // Deleting a key that is not there counts as success, because the result tells whether the
    // change is saved, not whether a row existed.
    EXPECT_TRUE(store.DeleteKey("never there"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 9), 9);
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.All().empty());
}

TEST_F(PrefStoreTest, DamagedFileIsKeptAsideByteForByteAndTheStoreStartsFresh) {
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(8192, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    std::string real = RealDatabaseBytes();
    // Half of a whole number of pages plus 100 bytes never falls on a page boundary, so the file
    // ends in the middle of a page.
    std::string truncated = real.substr(0, real.size() / 2 + 100);
    std::string oddSchema;
    {
        sqlite3* db = nullptr;
        sqlite3_open(File().c_str(), &db);
        // This is a sound SQLite database whose table has other columns, so opening it succeeds
        // and only a look at the table's layout shows that it is unusable.
        sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, amount INTEGER)", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
        oddSchema = ReadFile(File());
        std::filesystem::remove(File());
    }
    // The header case keeps exactly the 100 bytes of an SQLite file header, so the file starts
    // like a database but has no complete first page.
    const std::pair<const char*, std::string> cases[] = {
        {"random bytes", noise},
        {"truncated database", truncated},
        {"header of a database only", real.substr(0, 100)},
        {"unexpected table layout", oddSchema},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // Clears the copies left by the previous case, so the count of one below belongs to this
        // case alone. The folder itself goes too and is created again by the write.
        std::filesystem::remove_all(dir.path());
        WriteFile(File(), bytes);
        {
            PrefStore store(File(), log);
            EXPECT_FALSE(store.IsInMemory());
            EXPECT_TRUE(Logged("is damaged"));
            // The key is in the database that was cut short, but nothing is rescued from a damaged
            // file: the store begins empty.
            EXPECT_EQ(store.GetInt("key-1", -1), -1);
            EXPECT_TRUE(store.SetInt("after", 3));
        }
        auto copies = DamagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary data.
        EXPECT_TRUE(ReadFile(copies[0]) == bytes);
        PrefStore reopened(File(), log);
        EXPECT_EQ(reopened.GetInt("after"), 3);
        // The earlier check emptied the log, so this sees only the reopening: the fresh file must
        // not be taken for damaged.
        EXPECT_FALSE(Logged("is damaged"));
    }
}

TEST_F(PrefStoreTest, SecondDamagedFileNeverOverwritesTheFirst) {
    WriteFile(File(), "first damaged file, not a database at all......................");
    { PrefStore store(File(), log); }
    // Replaces the healthy database that the first store made, so a second file is set aside
    // straight after the first and needs a name of its own.
    WriteFile(File(), "second damaged file, also not a database.......................");
    { PrefStore store(File(), log); }
    auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> contents = {ReadFile(copies[0]), ReadFile(copies[1])};
    // The copies are sorted by file name, which need not follow their age, so the contents are
    // sorted before they are told apart.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0].substr(0, 5), "first");
    EXPECT_EQ(contents[1].substr(0, 6), "second");
}

TEST_F(PrefStoreTest, JournalOfADamagedFileMovesAsideWithIt) {
    const std::string wal = File().string() + "-wal";
    WriteFile(File(), std::string(4096, 'x'));
    // SQLite looks for a journal under this exact name. Left behind, the old journal would sit
    // beside the new database as if it belonged to it.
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
    // The parent of this path is a regular file, so neither the folder nor the database can be
    // created, even by root.
    PrefStore store(dir.path() / "blocker" / PrefStore::kFileName, log);
    EXPECT_TRUE(store.IsInMemory());
    EXPECT_FALSE(store.CanSave());
    EXPECT_TRUE(Logged("in memory"));
    EXPECT_FALSE(store.SetInt("level", 4));
    EXPECT_EQ(store.GetInt("level"), 4);
    EXPECT_FALSE(store.RetryUnsaved());
}

// Something the store cannot open (here a folder in the file's place) is not damage: it stays
// exactly where it is, and the run's values, which started from defaults, never go over it.
TEST_F(PrefStoreTest, AFileItCannotOpenIsLeftAsItIsAndNeverWrittenOver) {
    // Writing a file below the database path turns that path into a folder, which SQLite cannot
    // open.
    WriteFile(File() / "inside", "the player's progress, somehow out of reach");
    {
        PrefStore store(File(), log);
        EXPECT_TRUE(store.IsInMemory());
        EXPECT_TRUE(Logged("leaving the file as it is"));
        store.SetInt("cfs-level-", 2);
        EXPECT_EQ(store.GetInt("cfs-level-"), 2);
        // The values are readable during the run, but a retry must not try to put them where the
        // unopened item lies.
        EXPECT_FALSE(store.RetryUnsaved());
    }
    EXPECT_TRUE(DamagedCopies().empty());
    EXPECT_EQ(ReadFile(File() / "inside"), "the player's progress, somehow out of reach");
}

TEST_F(PrefStoreTest, RowsThatAreNotValuesReadAsTheDefaultWithAClearWarning) {
    { PrefStore store(File(), log); }
    // The rows go in through SQLite itself, because the store's own setters could not write such
    // values. The tags seen here are 0 for int, 1 for float and 2 for string.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('wide', 0, 4294967296), ('blob', 0, x'07'), "
                           "('null', 0, NULL), ('no text', 2, NULL), ('text', 0, '12'), "
                           "('huge', 1, 1e300), ('odd tag', 9, 1), ('no tag', 'x', 3), "
                           "('fine', 0, 3)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    PrefStore store(File(), log);
    log.TakeRecent();
    struct Case {
        const char* key;
        const char* message;
    };
    // The wide value is 2 to the power 32, which would silently become 0 if cut to 32 bits. The
    // huge one fits a double but not a float, whose largest value is about 3.4e38. The text '12'
    // looks like a number but is not converted.
    const Case cases[] = {
        {"wide", "\"wide\" holds 4294967296, beyond the 32-bit range of an int row"},
        {"blob", "\"blob\" holds a blob in an int row"},
        {"null", "\"null\" holds NULL in an int row"},
        {"no text", "\"no text\" holds NULL in a string row"},
        {"text", "\"text\" holds text in an int row"},
        {"huge", "\"huge\" holds 1e+300, beyond the range of a float row"},
        {"odd tag", "\"odd tag\" holds a row of unknown type 9"},
        {"no tag", "\"no tag\" holds an integer without a type"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.GetInt(c.key, -1), -1) << c.key;
        EXPECT_EQ(store.GetFloat(c.key, -1), -1) << c.key;
        EXPECT_EQ(store.GetString(c.key, "d"), "d") << c.key;
        const auto lines = log.TakeRecent();
        // One warning for each of the three getters. All three must name what is wrong with the
        // row, even the getter whose type matches the row's tag.
        ASSERT_EQ(lines.size(), 3u) << c.key;
        for (const std::string& line : lines)
            EXPECT_NE(line.find(c.message), std::string::npos) << line;
    }
    // A listing leaves them out, each with its warning, and keeps the rest.
    const auto all = store.All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].first, "fine");
    EXPECT_EQ(log.TakeRecent().size(), std::size(cases));
}

// A file size limit (ulimit -f): the file cannot grow by a byte, nor can its journal.
TEST_F(PrefStoreTest, UnderAFileSizeLimitProgressIsReadKeptAndSavedOnceLifted) {
    struct sigaction ignore {
    }, before{};
    // By default this signal ends the process when a write passes the limit. Ignored, the write
    // fails with an error that the store can handle.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &before);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t normal = limit.rlim_cur;
    auto setLimit = [&](rlim_t bytes) {
        // Only the soft limit changes. A lowered hard limit could not be raised again without
        // privileges, and lifting it is part of the test.
        limit.rlim_cur = bytes;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    };
    ProgressIsReadKeptAndSavedOnceTheDiskTakesWrites(
        File(), [&] { setLimit(0); }, [&] { setLimit(normal); });
    // The limit and the signal handler belong to the whole process, so both are put back for the
    // tests that follow.
    setLimit(normal);
    sigaction(SIGXFSZ, &before, nullptr);
}

TEST_F(PrefStoreTest, OnAFullDiskProgressIsReadKeptAndSavedOnceThereIsRoom) {
    SmallDisk disk(dir.path() / "disk");
    if (!disk.Mounted()) GTEST_SKIP() << "mounting a small disk needs root";
    // The filler is written after the first save, so the database exists and can be read but
    // neither it nor its journal finds room to grow.
    ProgressIsReadKeptAndSavedOnceTheDiskTakesWrites(
        dir.path() / "disk" / PrefStore::kFileName, [&] { disk.Fill(); }, [&] { disk.Empty(); });
}

TEST_F(PrefStoreTest, OnAReadOnlyDiskProgressIsReadKeptAndSavedOnceWritable) {
    SmallDisk disk(dir.path() / "disk");
    if (!disk.Mounted()) GTEST_SKIP() << "mounting a small disk needs root";
    // An assertion inside these lambdas leaves only the lambda, so the helper carries on and its
    // own checks run as well.
    ProgressIsReadKeptAndSavedOnceTheDiskTakesWrites(
        dir.path() / "disk" / PrefStore::kFileName, [&] { ASSERT_TRUE(disk.SetReadOnly(true)); },
        [&] { ASSERT_TRUE(disk.SetReadOnly(false)); });
}

TEST_F(PrefStoreTest, WriteSurvivesTheProcessBeingKilledRightAfter) {
    for (int round = 0; round < 50; ++round) {
        // The child sends one byte through this pipe once both writes have returned, so the kill
        // never comes before the writes are finished.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            // The child logs to an object of its own rather than to its copy of the fixture's log.
            Log quiet;
            quiet.SetEchoToStderr(false);
            PrefStore store(File(), quiet);
            store.SetInt("round", round);
            store.SetString("text", "round " + std::to_string(round));
            char done = 1;
            if (write(ready[1], &done, 1) != 1) _exit(2);
            // Waits with the store still open, so no destructor can save anything: the data must
            // be on file through the setters alone. The exits use _exit to skip cleanup inherited
            // from the test program.
            pause();
            _exit(0);
        }
        // With the parent's write end closed, a child that dies early makes the read return 0 and
        // fail the test instead of blocking forever.
        close(ready[1]);
        char done = 0;
        ASSERT_EQ(read(ready[0], &done, 1), 1);
        close(ready[0]);
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child to be gone ensures that its file locks are released before the
        // store opens here.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Closes at the end of the round, so no open SQLite connection is carried into the next
        // fork. The round number changes each time, so a value left from an earlier round would
        // fail the check.
        PrefStore store(File(), log);
        ASSERT_EQ(store.GetInt("round", -1), round);
        ASSERT_EQ(store.GetString("text"), "round " + std::to_string(round));
    }
}

}  // namespace
}  // namespace engine
