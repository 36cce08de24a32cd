#pragma once
// The preference store: 32-bit integers, floats and texts under text keys, one SQLite row per
// value. Every write is its own committed transaction in WAL mode with synchronous=NORMAL, so a
// value survives the process being killed right after the call returns (not a power cut in the
// same instant; FULL would cover that at about seven times the cost per write). A file that is
// damaged is moved aside, never deleted, and the store starts empty; when no file can be used
// the store lives in memory for the run. Borrowed `log` must outlive the store.
#include <cstdint>
#include <filesystem>
#include <memory>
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
    using Value = std::variant<std::int32_t, float, std::string>;
    static constexpr std::string_view kFileName = "prefs.sqlite";

    // Opens or creates the database at `file`, creating its folder.
    PrefStore(std::filesystem::path file, Log& log);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A missing key, or one holding another type (logged), gives the default.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // Replace any value under `key`, whatever its type. False (and logged) if not stored.
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Every entry, ordered by key.
    std::vector<std::pair<std::string, Value>> All();

    const std::filesystem::path& File() const { return file_; }
    bool IsInMemory() const { return inMemory_; }

  private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    enum class OpenResult { Ok, Damaged, Unavailable };
    enum class Type : int { Int = 0, Float = 1, Text = 2 };

    OpenResult Open(const std::string& target, std::string& problem);
    // Checks an existing file without changing any byte of it or of its journal.
    OpenResult Inspect(const std::string& target, std::string& problem);
    bool Prepare(std::string& problem);
    void Close();
    std::filesystem::path MoveAside();
    // Steps `get_` for `key`; true with `type` set when a row was found.
    bool Find(std::string_view key, Type& type);
    bool Write(std::string_view key, Type type, const Value& value);
    void Fail(std::string_view action, std::string_view key);

    std::filesystem::path file_;
    Log& log_;
    sqlite3* db_ = nullptr;
    bool inMemory_ = false;
    Statement get_, set_, delete_, deleteAll_, all_;
};

}  // namespace engine
