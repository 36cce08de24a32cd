#pragma once
// The preference store: 32-bit integers, floats and texts under text keys, one SQLite row per
// value. Every write is its own committed transaction in WAL mode with synchronous=NORMAL, so a
// value survives the process being killed right after the call returns (not a power cut in the
// same instant; FULL would cover that at about seven times the cost per write).
//
// The file is never replaced with defaults. One that is damaged is moved aside, never deleted,
// and the store starts empty. One that cannot take writes (a full disk, a file size limit, a
// read-only folder) is still read as it is; the changes of the run are then kept in memory on
// top of it and written by RetryUnsaved once the file takes writes again. When no file can be
// read at all the store lives in memory for the run. Borrowed `log` must outlive the store.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefStore {
  public:
    // The alternative's index is the type tag of the value's row (int 0, float 1, string 2), as
    // stored files have it.
    using Value = std::variant<std::int32_t, float, std::string>;
    static constexpr std::string_view kFileName = "prefs.sqlite";

    // Opens or creates the database at `file`, creating its folder.
    PrefStore(std::filesystem::path file, Log& log);
    // Makes a last try at writing what is still kept in memory.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A missing key, or one holding another type or a row that is not a value (logged), gives
    // the default.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // Replace any value under `key`, whatever its type. False (and logged) when the value could
    // not be written to the file: it is then kept in memory, reads back for the rest of the run
    // and is written by a later RetryUnsaved.
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Every entry, ordered by key.
    std::vector<std::pair<std::string, Value>> All();

    // False while the file does not take writes, or has not since the store last failed to
    // write it: what the player does now may be lost.
    bool CanSave() const { return access_ == Access::Writable && !failing_ && !HasUnsaved(); }
    // Changes kept in memory because the file did not take them.
    bool HasUnsaved() const { return !unsaved_.empty() || unsavedClear_; }
    // Writes the changes kept in memory, opening the file again first when it was read-only;
    // true when nothing is left unsaved. Never writes over a file the store could not read.
    bool RetryUnsaved();

    const std::filesystem::path& File() const { return file_; }
    // No file is in use: everything lives in memory.
    bool IsInMemory() const { return access_ == Access::None; }
    // Counts the changes made through this store, so a reader on a hot path can keep a value
    // until the count moves instead of reading the file each time.
    std::uint64_t Changes() const { return changes_; }

  private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    enum class OpenResult { Ok, Damaged, Unavailable };
    enum class Access { None, ReadOnly, Writable };
    // How a connection reaches the file. Shared: WAL with its index in a shared file, the normal
    // way. Exclusive: under an exclusive lock, so the WAL index lives in this process's memory
    // and reading needs no new file space. ReadOnly: the same, without writing. Immutable: read
    // as the file lies, no lock and no journal, for a folder where no file may be made.
    enum class Mode { Shared, Exclusive, ReadOnly, Immutable };

    // Opens the file with the first mode that works; sets `access_`.
    OpenResult OpenFile(std::string& problem);
    // A connection ready for use in `mode`; false (with `problem`) when the file refuses it.
    bool Connect(Mode mode, std::string& problem);
    // Checks an existing file without changing any byte of it or of its journal.
    OpenResult Inspect(Mode mode, std::string& problem);
    bool Prepare(std::string& problem);
    void Close();
    std::filesystem::path MoveAside();

    // The value under `key`, from memory or the file; nullopt when there is none or when the
    // row is not a value (then `problem` says why).
    std::optional<Value> Read(std::string_view key, std::string& problem);
    // Sets (or, for nullopt, deletes) `key` in the file, or keeps the change in memory.
    bool Put(std::string_view key, std::optional<Value> value);
    bool Store(std::string_view key, const std::optional<Value>& value);
    // Writes every change kept in memory in one transaction.
    bool Flush();
    void ReportFailure(std::string_view action, std::string_view key);
    template <class T>
    T Get(std::string_view key, T defaultValue, const char* typeName);

    std::filesystem::path file_;
    Log& log_;
    sqlite3* db_ = nullptr;
    Access access_ = Access::None;
    // False when the file could not be read: writing our defaults over it would lose it.
    bool mayWriteFile_ = true;
    // A write or the opening for writing failed and no write has worked since.
    bool failing_ = false;
    std::uint64_t changes_ = 0;
    // Changes the file has not taken, by key; nullopt marks a deleted key.
    std::map<std::string, std::optional<Value>, std::less<>> unsaved_;
    bool unsavedClear_ = false;  // DeleteAll is among them: the file's rows no longer count
    Statement get_, set_, delete_, deleteAll_, all_;
};

}  // namespace engine
