#include "engine/data/PrefStore.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>

namespace engine {

namespace {

// The database file goes last: a journal left behind could be replayed into the fresh file.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal", ""};

// Resets and unbinds a cached statement when the call that used it ends.
class Use {
  public:
    explicit Use(sqlite3_stmt* statement) : statement_(statement) {}
    ~Use() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

  private:
    sqlite3_stmt* statement_;
};

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    // The key outlives the step; the binding is cleared before the call returns.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

bool Exec(sqlite3* db, const char* sql, std::string& problem) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    problem = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// Runs a one-row, one-column query; false (with `problem`) if it fails.
bool QueryText(sqlite3* db, const char* sql, std::string& out, std::string& problem) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        return false;
    }
    int rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) out = ColumnText(raw, 0);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) problem = sqlite3_errmsg(db);
    sqlite3_finalize(raw);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool IsDamage(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_CANTOPEN ||
           code == SQLITE_ERROR || code == SQLITE_FORMAT;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::string TypeName(int type) {
    switch (type) {
        case 0:
            return "int";
        case 1:
            return "float";
        case 2:
            return "string";
    }
    return "unknown type " + std::to_string(type);
}

}  // namespace

void PrefStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PrefStore::PrefStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

    std::string problem;
    OpenResult result = Open(file_.string(), problem);
    if (result == OpenResult::Damaged) {
        std::error_code exists;
        if (std::filesystem::exists(std::filesystem::symlink_status(file_, exists))) {
            std::filesystem::path aside = MoveAside();
            if (!aside.empty()) {
                log_.Error("Prefs: " + file_.string() + " is damaged (" + problem + "); kept as " +
                           aside.string() + ", starting with defaults");
            } else {
                log_.Error("Prefs: " + file_.string() + " is damaged (" + problem +
                           ") and cannot be moved aside");
            }
        } else {
            log_.Error("Prefs: cannot create " + file_.string() + " (" + problem + ")");
        }
        result = Open(file_.string(), problem);
    }
    if (result != OpenResult::Ok) {
        log_.Error("Prefs: cannot use " + file_.string() + " (" + problem +
                   "); keeping preferences in memory for this run");
        inMemory_ = true;
        if (Open(":memory:", problem) != OpenResult::Ok) {
            log_.Error("Prefs: in-memory store failed too (" + problem + ")");
        }
    }
}

PrefStore::~PrefStore() {
    Close();
}

void PrefStore::Close() {
    get_.reset();
    set_.reset();
    delete_.reset();
    deleteAll_.reset();
    all_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

PrefStore::OpenResult PrefStore::Open(const std::string& target, std::string& problem) {
    Close();
    std::error_code ec;
    if (target != ":memory:" && std::filesystem::exists(target, ec)) {
        OpenResult verdict = Inspect(target, problem);
        Close();
        if (verdict != OpenResult::Ok) return verdict;
    }
    int rc =
        sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    std::string mode;
    if (!QueryText(db_, "PRAGMA journal_mode = WAL", mode, problem) ||
        !Exec(db_, "PRAGMA synchronous = NORMAL", problem) ||
        !Exec(db_,
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
              "type INTEGER NOT NULL, value) WITHOUT ROWID",
              problem) ||
        !Prepare(problem)) {
        int code = sqlite3_extended_errcode(db_);
        Close();
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    if (mode != "wal" && target != ":memory:") {
        log_.Warning("Prefs: WAL journal unavailable, using " + mode);
    }
    return OpenResult::Ok;
}

PrefStore::OpenResult PrefStore::Inspect(const std::string& target, std::string& problem) {
    // A read-only connection: a writable one would clear the journal of a file that is not a
    // database on close, and the damaged file must be kept exactly as it was found.
    int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    std::string check;
    if (!QueryText(db_, "PRAGMA quick_check", check, problem)) {
        return IsDamage(sqlite3_extended_errcode(db_)) ? OpenResult::Damaged
                                                       : OpenResult::Unavailable;
    }
    if (check != "ok") {
        problem = "integrity check: " + check;
        return OpenResult::Damaged;
    }
    std::string tables;
    if (!QueryText(db_,
                   "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                   tables, problem)) {
        return OpenResult::Damaged;
    }
    if (tables != "0" && !Prepare(problem)) {
        problem = "unexpected layout: " + problem;
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

bool PrefStore::Prepare(std::string& problem) {
    auto prepare = [&](Statement& statement, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
            SQLITE_OK) {
            problem = sqlite3_errmsg(db_);
            return false;
        }
        statement.reset(raw);
        return true;
    };
    return prepare(get_, "SELECT type, value FROM prefs WHERE key = ?1") &&
           prepare(set_,
                   "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) ON CONFLICT (key) "
                   "DO UPDATE SET type = excluded.type, value = excluded.value") &&
           prepare(delete_, "DELETE FROM prefs WHERE key = ?1") &&
           prepare(deleteAll_, "DELETE FROM prefs") &&
           prepare(all_, "SELECT key, type, value FROM prefs ORDER BY key");
}

std::filesystem::path PrefStore::MoveAside() {
    const std::string base = file_.string() + ".damaged-" + UtcStamp();
    std::error_code ec;
    for (int n = 0; n < 1000; ++n) {
        std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
        bool taken = false;
        for (const char* suffix : kCompanions) {
            taken = taken || std::filesystem::exists(
                                 std::filesystem::symlink_status(candidate + suffix, ec));
        }
        if (taken) continue;
        for (const char* suffix : kCompanions) {
            std::filesystem::path from = file_.string() + suffix;
            if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
            std::filesystem::rename(from, candidate + suffix, ec);
            if (ec) return {};
        }
        return candidate;
    }
    return {};
}

void PrefStore::Fail(std::string_view action, std::string_view key) {
    log_.Error("Prefs: cannot " + std::string(action) + " \"" + std::string(key) +
               "\": " + (db_ ? sqlite3_errmsg(db_) : "no database"));
}

bool PrefStore::Find(std::string_view key, Type& type) {
    if (!get_) return false;
    BindKey(get_.get(), key);
    int rc = sqlite3_step(get_.get());
    if (rc == SQLITE_ROW) {
        type = static_cast<Type>(sqlite3_column_int(get_.get(), 0));
        return true;
    }
    if (rc != SQLITE_DONE) Fail("read", key);
    return false;
}

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t defaultValue) {
    if (!get_) return defaultValue;
    Use use(get_.get());
    Type type{};
    if (!Find(key, type)) return defaultValue;
    sqlite3_int64 value = sqlite3_column_int64(get_.get(), 1);
    if (type != Type::Int || value < INT32_MIN || value > INT32_MAX) {
        log_.Warning("Prefs: \"" + std::string(key) + "\" holds " +
                     TypeName(static_cast<int>(type)) + ", not int; using the default");
        return defaultValue;
    }
    return static_cast<std::int32_t>(value);
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) {
    if (!get_) return defaultValue;
    Use use(get_.get());
    Type type{};
    if (!Find(key, type)) return defaultValue;
    if (type != Type::Float) {
        log_.Warning("Prefs: \"" + std::string(key) + "\" holds " +
                     TypeName(static_cast<int>(type)) + ", not float; using the default");
        return defaultValue;
    }
    return static_cast<float>(sqlite3_column_double(get_.get(), 1));
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) {
    if (!get_) return std::string(defaultValue);
    Use use(get_.get());
    Type type{};
    if (!Find(key, type)) return std::string(defaultValue);
    if (type != Type::Text) {
        log_.Warning("Prefs: \"" + std::string(key) + "\" holds " +
                     TypeName(static_cast<int>(type)) + ", not string; using the default");
        return std::string(defaultValue);
    }
    return ColumnText(get_.get(), 1);
}

bool PrefStore::Write(std::string_view key, Type type, const Value& value) {
    if (!set_) {
        Fail("write", key);
        return false;
    }
    Use use(set_.get());
    BindKey(set_.get(), key);
    sqlite3_bind_int(set_.get(), 2, static_cast<int>(type));
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int64(set_.get(), 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(set_.get(), 3, static_cast<double>(*f));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(set_.get(), 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    if (sqlite3_step(set_.get()) != SQLITE_DONE) {
        Fail("write", key);
        return false;
    }
    return true;
}

bool PrefStore::SetInt(std::string_view key, std::int32_t value) {
    return Write(key, Type::Int, value);
}

bool PrefStore::SetFloat(std::string_view key, float value) {
    return Write(key, Type::Float, value);
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, Type::Text, std::string(value));
}

bool PrefStore::HasKey(std::string_view key) {
    if (!get_) return false;
    Use use(get_.get());
    Type type{};
    return Find(key, type);
}

bool PrefStore::DeleteKey(std::string_view key) {
    if (!delete_) return false;
    Use use(delete_.get());
    BindKey(delete_.get(), key);
    if (sqlite3_step(delete_.get()) != SQLITE_DONE) {
        Fail("delete", key);
        return false;
    }
    return true;
}

bool PrefStore::DeleteAll() {
    if (!deleteAll_) return false;
    Use use(deleteAll_.get());
    if (sqlite3_step(deleteAll_.get()) != SQLITE_DONE) {
        Fail("delete", "*");
        return false;
    }
    return true;
}

std::vector<std::pair<std::string, PrefStore::Value>> PrefStore::All() {
    std::vector<std::pair<std::string, Value>> entries;
    if (!all_) return entries;
    Use use(all_.get());
    int rc;
    while ((rc = sqlite3_step(all_.get())) == SQLITE_ROW) {
        std::string key = ColumnText(all_.get(), 0);
        switch (static_cast<Type>(sqlite3_column_int(all_.get(), 1))) {
            case Type::Int:
                entries.emplace_back(std::move(key),
                                     static_cast<std::int32_t>(sqlite3_column_int(all_.get(), 2)));
                break;
            case Type::Float:
                entries.emplace_back(std::move(key),
                                     static_cast<float>(sqlite3_column_double(all_.get(), 2)));
                break;
            case Type::Text:
                entries.emplace_back(std::move(key), ColumnText(all_.get(), 2));
                break;
            default:
                log_.Warning("Prefs: \"" + key + "\" has an unknown type; skipped");
                break;
        }
    }
    if (rc != SQLITE_DONE) Fail("list", "*");
    return entries;
}

}  // namespace engine
