/*
 * Keeps typed preferences in one SQLite table, with a map of pending changes laid over it for the
 * times the file refuses writes. The constructor opens the file through OpenFile, which first has
 * Inspect judge an existing file over a read-only connection and then lets Connect try one mode
 * after another until one works. Getters look in the pending map before the table. Setters and
 * deletes write straight to the table only while nothing is pending; otherwise they join the map,
 * which RetryUnsaved, and finally the destructor, hand to Flush as one transaction.
 */
#include "engine/data/PrefStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>

namespace engine {

namespace {

// The database file goes last: a journal left behind could be replayed into the fresh file.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal", ""};

// Resets and unbinds a cached statement when the call that used it ends.
class Use {
  public:
    // A cached statement stays in the middle of its query until it is reset, which would hold its
    // read transaction open and make the next bind fail. Declaring a Use before binding covers
    // every return path.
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
    // The text is fetched before its size, so that the size counts the bytes of the UTF-8 form
    // just produced. Using that size rather than a terminator keeps zero bytes inside a value, and
    // a NULL column gives an empty string.
    const unsigned char* text = sqlite3_column_text(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

bool Exec(sqlite3* db, const char* sql, std::string& problem) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // The message is allocated by SQLite, so it is copied before being freed; when none was made,
    // the connection's own error text stands in.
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
    // Only the first row is read. A query that ends without a row still succeeds and leaves `out`
    // as the caller had it.
    if (rc == SQLITE_ROW) out = ColumnText(raw, 0);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) problem = sqlite3_errmsg(db);
    sqlite3_finalize(raw);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// Decides whether OpenFile's verdict lets the constructor move the file aside, so a code added
// here costs the player the use of that file.
bool IsDamage(int code) {
    // Not SQLITE_CANTOPEN: a file we may not open, or a folder we may not write, is not damage,
    // and moving it aside would hide the player's progress.
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR ||
           code == SQLITE_FORMAT;
}

// Gives 16 characters with no colon or slash, fit for a file name and sorting by time. It resolves
// whole seconds only, so MoveAside adds a counter when a name is taken.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Takes either a row's type tag or the index of a Value, which are the same number; the names must
// stay in the order of the variant's alternatives.
const char* TypeName(std::size_t index) {
    static const char* const kNames[] = {"int", "float", "string"};
    return index < 3 ? kNames[index] : "unknown";
}

const char* ColumnKind(int columnType) {
    switch (columnType) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real number";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "a blob";
    }
    return "NULL";
}

// The value of a row whose type tag is in `column` and whose value follows it; nullopt, with
// `problem` saying what the row holds, when the two do not make a value of our types (a row
// edited by hand or written by something else).
std::optional<PrefStore::Value> RowValue(sqlite3_stmt* statement, int column,
                                         std::string& problem) {
    // The storage class is read before the value, because SQLite leaves it undefined once a column
    // has been converted to another type.
    const int kind = sqlite3_column_type(statement, column + 1);
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) {
        problem = std::string(ColumnKind(kind)) + " without a type";
        return std::nullopt;
    }
    const sqlite3_int64 tag = sqlite3_column_int64(statement, column);
    if (tag < 0 || tag > 2) {
        problem = "a row of unknown type " + std::to_string(tag);
        return std::nullopt;
    }
    // Ends the message for a kind that does not suit its tag: text stored under tag 0 is reported
    // as "text in an int row".
    const std::string row = std::string(" in ") + (tag == 0 ? "an " : "a ") +
                            TypeName(static_cast<std::size_t>(tag)) + " row";
    if (tag == 0 && kind == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(statement, column + 1);
        // SQLite integers have 64 bits, so a plain cast would change large ones. 3000000000 is
        // above 2147483647 and is reported instead of being returned as some other number.
        if (value >= INT32_MIN && value <= INT32_MAX) return static_cast<std::int32_t>(value);
        problem = std::to_string(value) + ", beyond the 32-bit range of an int row";
        return std::nullopt;
    }
    // An integer is accepted under the float tag, so a row edited to hold 1 reads as 1.0.
    if (tag == 1 && (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER)) {
        const double value = sqlite3_column_double(statement, column + 1);
        // Converting a finite double beyond the float range is undefined in C++, so 1e39 is
        // refused against a limit of about 3.4e38. Infinities have a float form and pass.
        if (!std::isfinite(value) || std::fabs(value) <= std::numeric_limits<float>::max())
            return static_cast<float>(value);
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        problem = std::string(text) + ", beyond the range of a float row";
        return std::nullopt;
    }
    if (tag == 2 && kind == SQLITE_TEXT) return ColumnText(statement, column + 1);
    problem = ColumnKind(kind) + row;
    return std::nullopt;
}

// `file` as an SQLite URI that opens it read-only, taking the file as it lies (no locks, no
// journal): the last way to read a file on a folder where nothing may be written.
std::string ImmutableUri(const std::string& file) {
    // Characters such as '?', '#' and '%' have a meaning in a URI and would cut or change the
    // path, so whatever is not plainly harmless is escaped: "my prefs" becomes
    // "file:my%20prefs?immutable=1".
    std::string uri = "file:";
    // The unsigned type matters twice: isalnum is undefined for negative values, and a byte above
    // 127 must print as two hex digits to fit `escaped`.
    for (unsigned char c : file) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri.push_back(static_cast<char>(c));
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

void PrefStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// Ends in one of three states: a usable connection (perhaps only for reading), memory only with an
// existing file left untouched, or memory only with no file yet, where a later retry may create
// it. It reports trouble through the log and `access_`, not by failing.
PrefStore::PrefStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    // A folder that cannot be created is not reported here; the opening that follows fails and
    // gives the reason.
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // Must be asked before OpenFile, which may create the file. The link itself is examined, so a
    // symbolic link whose target is gone still counts as something to leave in place.
    bool hasFile = std::filesystem::exists(std::filesystem::symlink_status(file_, ec));

    std::string problem;
    OpenResult result = OpenFile(problem);
    if (result == OpenResult::Damaged) {
        if (hasFile) {
            std::filesystem::path aside = MoveAside();
            if (!aside.empty()) {
                hasFile = false;
                log_.Error("Prefs: " + file_.string() + " is damaged (" + problem + "); kept as " +
                           aside.string() + ", starting with defaults");
            } else {
                log_.Error("Prefs: " + file_.string() + " is damaged (" + problem +
                           ") and cannot be moved aside");
            }
        }
        // Runs only when the path is free. If moving aside failed, `hasFile` is still true, the
        // result stays Damaged and the store falls through to memory.
        if (!hasFile) result = OpenFile(problem);
    }
    if (result == OpenResult::Ok) {
        // The exclusive mode is writable yet arrives with `failing_` set, so it is reported here
        // too; the first write that works clears the flag.
        if (access_ != Access::Writable || failing_) {
            log_.Error("Prefs: cannot write " + file_.string() + " (" + problem +
                       "); reading it as it is, keeping changes in memory until it takes writes");
        }
        return;
    }
    Close();
    access_ = Access::None;
    if (hasFile) {
        // Whatever this run changes starts from defaults, not from the player's progress.
        mayWriteFile_ = false;
        log_.Error("Prefs: cannot use " + file_.string() + " (" + problem +
                   "); keeping preferences in memory for this run and leaving the file as it is");
    } else {
        // Nothing on disk can be lost here, so `mayWriteFile_` stays true and RetryUnsaved goes on
        // trying to create the file.
        failing_ = true;
        log_.Error("Prefs: cannot create " + file_.string() + " (" + problem +
                   "); keeping preferences in memory until it can be written");
    }
}

PrefStore::~PrefStore() {
    // A pending DeleteAll counts as one change beside the keys, so two pending keys and a clear
    // are reported as 3.
    if (HasUnsaved() && !RetryUnsaved()) {
        log_.Error("Prefs: " + std::to_string(unsaved_.size() + (unsavedClear_ ? 1 : 0)) +
                   " changes of this run could not be written to " + file_.string());
    }
    Close();
}

// Finalizes the statements before closing the connection they belong to. It may be called again on
// a closed store, and it leaves `access_` and the pending changes alone, so callers that give up
// the file set `access_` themselves.
void PrefStore::Close() {
    get_.reset();
    set_.reset();
    delete_.reset();
    deleteAll_.reset();
    all_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Works in two passes: an existing file must first pass Inspect, and only then may a writable
// connection touch it. Pending changes are not involved, which lets RetryUnsaved call this in the
// middle of a run.
PrefStore::OpenResult PrefStore::OpenFile(std::string& problem) {
    Close();
    access_ = Access::None;
    std::error_code ec;
    const bool exists = std::filesystem::exists(file_, ec);
    if (exists) {
        OpenResult verdict = OpenResult::Unavailable;
        // Goes on only while the file cannot be reached; a verdict of Ok or Damaged is final.
        // ReadOnly is not tried because Inspect opens for reading in each mode anyway.
        for (Mode mode : {Mode::Shared, Mode::Exclusive, Mode::Immutable}) {
            verdict = Inspect(mode, problem);
            Close();
            if (verdict != OpenResult::Unavailable) break;
        }
        if (verdict != OpenResult::Ok) return verdict;
    }
    // The file passed its check (or is new), so a failure from here on is no damage: it is a
    // disk or folder refusing writes. The reason the normal way failed is the one worth telling.
    std::string first;
    // Ordered from the most capable mode to the least, so a weaker one is used only after the
    // stronger ones failed. The two reading modes need an existing file and are skipped for a new
    // one.
    for (Mode mode : {Mode::Shared, Mode::Exclusive, Mode::ReadOnly, Mode::Immutable}) {
        if (!exists && (mode == Mode::ReadOnly || mode == Mode::Immutable)) break;
        if (Connect(mode, problem)) {
            const bool writable = mode == Mode::Shared || mode == Mode::Exclusive;
            access_ = writable ? Access::Writable : Access::ReadOnly;
            if (mode != Mode::Shared) {
                // Success in a fallback mode still means the normal way failed, so CanSave answers
                // false until a write has worked.
                failing_ = true;
                problem = first;
            }
            return OpenResult::Ok;
        }
        if (first.empty()) first = problem;
    }
    problem = first;
    return OpenResult::Unavailable;
}

bool PrefStore::Connect(Mode mode, std::string& problem) {
    Close();
    const bool writable = mode == Mode::Shared || mode == Mode::Exclusive;
    // SQLite takes the immutable option only as a URI parameter, so the other modes pass the plain
    // path.
    const std::string target =
        mode == Mode::Immutable ? ImmutableUri(file_.string()) : file_.string();
    const int flags =
        (writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
        (mode == Mode::Immutable ? SQLITE_OPEN_URI : 0);
    int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the error text and has to be
        // closed. It is null when SQLite could not allocate it.
        problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Lets a statement wait up to two seconds for another connection's lock before it fails as
    // busy.
    sqlite3_busy_timeout(db_, 2000);
    // Set before the first read, so the WAL index lives in this process's memory and reading
    // needs no new file (the shared index must be created and sized on disk).
    if ((mode == Mode::Exclusive || mode == Mode::ReadOnly) &&
        !Exec(db_, "PRAGMA locking_mode = EXCLUSIVE", problem)) {
        Close();
        return false;
    }
    // A reading connection cannot create the table, so a file without `prefs` fails here. The
    // writing statements are compiled as well, but Put and DeleteAll run them only when access is
    // Writable.
    if (!writable) {
        if (Prepare(problem)) return true;
        Close();
        return false;
    }
    std::string journal;
    // The order matters: the journal mode is settled before the table is created under it, and the
    // table must exist before Prepare compiles statements that name it. The `value` column has no
    // declared type, so SQLite keeps each value in the storage class it was bound with.
    if (!QueryText(db_, "PRAGMA journal_mode = WAL", journal, problem) ||
        !Exec(db_, "PRAGMA synchronous = NORMAL", problem) ||
        !Exec(db_,
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
              "type INTEGER NOT NULL, value) WITHOUT ROWID",
              problem) ||
        !Prepare(problem)) {
        Close();
        return false;
    }
    // SQLite quietly opens a file the system will not let us write for reading only.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        problem = "the file or its folder is read-only";
        Close();
        return false;
    }
    if (journal != "wal") log_.Warning("Prefs: WAL journal unavailable, using " + journal);
    return true;
}

// Returns with the connection still open on every path; OpenFile closes it after each verdict.
PrefStore::OpenResult PrefStore::Inspect(Mode mode, std::string& problem) {
    // A read-only connection: a writable one would clear the journal of a file that is not a
    // database on close, and the damaged file must be kept exactly as it was found.
    const std::string target =
        mode == Mode::Immutable ? ImmutableUri(file_.string()) : file_.string();
    int rc = sqlite3_open_v2(target.c_str(), &db_,
                             SQLITE_OPEN_READONLY | (mode == Mode::Immutable ? SQLITE_OPEN_URI : 0),
                             nullptr);
    if (rc != SQLITE_OK) {
        problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    if (mode == Mode::Exclusive && !Exec(db_, "PRAGMA locking_mode = EXCLUSIVE", problem)) {
        return OpenResult::Unavailable;
    }
    std::string check;
    // A healthy file gives the single row "ok"; otherwise the first row describes a problem. When
    // the query itself fails, the error code separates a broken file from one that is merely
    // locked or out of reach, which the next mode may still read.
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
    // A database without the table passes, since Connect will create it. If the table exists,
    // compiling the real statements proves that it has the columns they name.
    if (tables != "0" && !Prepare(problem)) {
        problem = "unexpected layout: " + problem;
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

// Compiles the five statements once for the life of the connection. It stops at the first failure,
// and those already compiled stay in their members until Close. The key is parameter 1 wherever
// there is one, which BindKey relies on.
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

// Finds a name free for the database and all its companions, then renames whichever of them exist.
// Returns the new path, or an empty one when a rename fails or 1000 names are taken.
std::filesystem::path PrefStore::MoveAside() {
    const std::string base = file_.string() + ".damaged-" + UtcStamp();
    std::error_code ec;
    for (int n = 0; n < 1000; ++n) {
        std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
        bool taken = false;
        for (const char* suffix : kCompanions) {
            // All four names are tested, because a journal left under a candidate name would
            // otherwise be overwritten or paired with the wrong database.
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

// Quotes the latest error of the connection, so it has to be called before another SQLite call
// replaces that text. Callers pass "*" when the whole table is meant.
void PrefStore::ReportFailure(std::string_view action, std::string_view key) {
    log_.Error("Prefs: cannot " + std::string(action) + " \"" + std::string(key) +
               "\": " + (db_ ? sqlite3_errmsg(db_) : "no database"));
}

std::optional<PrefStore::Value> PrefStore::Read(std::string_view key, std::string& problem) {
    // A pending entry wins even when it is nullopt: the key was deleted in this run and the row
    // still in the file must not show through.
    if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
    // After a pending DeleteAll the file's rows are void, so only pending entries count.
    if (unsavedClear_ || !get_) return std::nullopt;
    Use use(get_.get());
    BindKey(get_.get(), key);
    const int rc = sqlite3_step(get_.get());
    if (rc == SQLITE_ROW) return RowValue(get_.get(), 0, problem);
    if (rc != SQLITE_DONE) ReportFailure("read", key);
    return std::nullopt;
}

// Types are not converted: a key holding int 1 and asked for as a float gives the default and logs
// "int, not float". A missing key leaves `problem` empty and gives the default silently.
template <class T>
T PrefStore::Get(std::string_view key, T defaultValue, const char* typeName) {
    std::string problem;
    const std::optional<Value> value = Read(key, problem);
    if (value) {
        if (const T* held = std::get_if<T>(&*value)) return *held;
        problem = std::string(TypeName(value->index())) + ", not " + typeName;
    }
    if (!problem.empty()) {
        log_.Warning("Prefs: \"" + std::string(key) + "\" holds " + problem +
                     "; using the default");
    }
    return defaultValue;
}

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Get<std::int32_t>(key, defaultValue, "int");
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue, "float");
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue), "string");
}

// Runs one statement against the file, inside Flush's transaction or as its own. Deleting a key
// that has no row also counts as success.
bool PrefStore::Store(std::string_view key, const std::optional<Value>& value) {
    sqlite3_stmt* statement = value ? set_.get() : delete_.get();
    if (!statement) return false;
    Use use(statement);
    BindKey(statement, key);
    if (value) {
        // The variant index is written as the type tag that RowValue checks, so reordering the
        // alternatives would misread stored files.
        sqlite3_bind_int(statement, 2, static_cast<int>(value->index()));
        if (const auto* i = std::get_if<std::int32_t>(&*value)) {
            sqlite3_bind_int64(statement, 3, *i);
        } else if (const auto* f = std::get_if<float>(&*value)) {
            // Each finite float has an exact double form, so the cast back in RowValue returns the
            // same number.
            sqlite3_bind_double(statement, 3, static_cast<double>(*f));
        } else {
            const std::string& text = std::get<std::string>(*value);
            sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()),
                              SQLITE_STATIC);
        }
    }
    return sqlite3_step(statement) == SQLITE_DONE;
}

bool PrefStore::Put(std::string_view key, std::optional<Value> value) {
    // Counted before the outcome is known, because the value that reads return changes whether the
    // file or memory takes it.
    ++changes_;
    // While anything is pending, new changes must queue as well. If volume=3 were pending and
    // volume=7 went straight to the file, the next Flush would put 3 back.
    if (access_ == Access::Writable && !HasUnsaved()) {
        if (Store(key, value)) {
            if (failing_) log_.Info("Prefs: " + file_.string() + " takes writes again");
            failing_ = false;
            return true;
        }
        // Told once an outage: every later change goes to memory until the file takes them.
        if (!failing_) {
            log_.Error("Prefs: cannot save \"" + std::string(key) + "\" to " + file_.string() +
                       " (" + sqlite3_errmsg(db_) +
                       "); keeping changes in memory until it takes writes");
        }
        failing_ = true;
    }
    // One entry is kept per key and the latest change replaces the earlier one, so the map grows
    // with the number of keys, not of calls.
    unsaved_.insert_or_assign(std::string(key), std::move(value));
    return false;
}

bool PrefStore::SetInt(std::string_view key, std::int32_t value) {
    return Put(key, Value(value));
}

bool PrefStore::SetFloat(std::string_view key, float value) {
    return Put(key, Value(value));
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
    return Put(key, Value(std::string(value)));
}

bool PrefStore::HasKey(std::string_view key) {
    std::string problem;
    // A row that exists but is no valid value counts as present, though the getters return the
    // default for it.
    return Read(key, problem).has_value() || !problem.empty();
}

bool PrefStore::DeleteKey(std::string_view key) {
    return Put(key, std::nullopt);
}

bool PrefStore::DeleteAll() {
    ++changes_;
    if (access_ == Access::Writable && !HasUnsaved()) {
        Use use(deleteAll_.get());
        if (sqlite3_step(deleteAll_.get()) == SQLITE_DONE) return true;
        ReportFailure("delete", "*");
        failing_ = true;
    }
    // The clear makes earlier pending changes pointless. Later ones gather on top of the flag, and
    // Flush replays them in that order.
    unsaved_.clear();
    unsavedClear_ = true;
    return false;
}

// Builds the list as reads would see it: the file's valid rows first, then pending changes
// replacing or erasing them. If the listing fails midway, the failure is logged and the rows read
// so far are kept.
std::vector<std::pair<std::string, PrefStore::Value>> PrefStore::All() {
    std::map<std::string, Value, std::less<>> entries;
    if (all_ && !unsavedClear_) {
        Use use(all_.get());
        int rc;
        while ((rc = sqlite3_step(all_.get())) == SQLITE_ROW) {
            std::string key = ColumnText(all_.get(), 0);
            std::string problem;
            if (auto value = RowValue(all_.get(), 1, problem)) {
                entries.emplace(std::move(key), std::move(*value));
            } else {
                log_.Warning("Prefs: \"" + key + "\" holds " + problem + "; left out");
            }
        }
        if (rc != SQLITE_DONE) ReportFailure("list", "*");
    }
    for (const auto& [key, value] : unsaved_) {
        if (value) {
            entries.insert_or_assign(key, *value);
        } else {
            entries.erase(key);
        }
    }
    // Map keys are const and so are copied; only the values are moved.
    return {std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end())};
}

bool PrefStore::RetryUnsaved() {
    if (!HasUnsaved()) return true;
    if (!mayWriteFile_) return false;
    // Reopens only when the present connection cannot write. If that yields a reading connection
    // again, reads continue through it and the changes stay pending.
    if (access_ != Access::Writable) {
        std::string problem;
        const OpenResult result = OpenFile(problem);
        if (result == OpenResult::Damaged) {
            // Damaged while we ran: leave it for the next start to move aside.
            Close();
            access_ = Access::None;
            mayWriteFile_ = false;
            log_.Error("Prefs: " + file_.string() + " is damaged (" + problem +
                       "); this run's changes stay in memory");
        }
        if (access_ != Access::Writable) return false;
    }
    return Flush();
}

bool PrefStore::Flush() {
    std::string problem;
    // Takes the write lock at once, so a file that is busy or refuses writes is found before any
    // change is made.
    if (!Exec(db_, "BEGIN IMMEDIATE", problem)) return false;
    // The clear runs before the pending values are stored; the other way round it would delete
    // them. Without a pending clear the lambda is skipped.
    bool stored = !unsavedClear_ || [&] {
        Use use(deleteAll_.get());
        return sqlite3_step(deleteAll_.get()) == SQLITE_DONE;
    }();
    for (auto it = unsaved_.begin(); stored && it != unsaved_.end(); ++it)
        stored = Store(it->first, it->second);
    if (!stored || !Exec(db_, "COMMIT", problem)) {
        std::string ignored;
        // SQLite may already have rolled back by itself, on a full disk for instance, so an error
        // here is ignored. The pending changes are untouched and the next try repeats them all.
        Exec(db_, "ROLLBACK", ignored);
        return false;
    }
    log_.Info("Prefs: " + file_.string() + " takes writes again; " +
              std::to_string(unsaved_.size() + (unsavedClear_ ? 1 : 0)) +
              " changes kept in memory are saved");
    // Dropped only after COMMIT has succeeded; until then memory holds the only sure copy.
    unsaved_.clear();
    unsavedClear_ = false;
    failing_ = false;
    return true;
}

}  // namespace engine
