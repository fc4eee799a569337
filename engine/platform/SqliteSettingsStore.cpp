/*
 * Keeps settings in one SQLite table, with a queue of unsaved changes in front of it. A setter or
 * delete puts its change in the queue, and saveUnsaved() then writes the whole queue in one
 * transaction and empties it only after the commit. Reads look in the queue first and then in the
 * file, so a change that could not be saved is still seen. open() has fallbacks for damaged and
 * read-only files, and saving_ is what canSave() reports. Database holds the connection and its
 * prepared statements; StatementUse resets one after each use.
 */
#include "engine/platform/SqliteSettingsStore.h"

#include "engine/core/Log.h"
#include "engine/platform/JsonText.h"

#include <sqlite3.h>

#include <charconv>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

namespace rl {
namespace fs = std::filesystem;

namespace {

// `value` has no declared type, so SQLite keeps each value in the form it was bound. The type
// words must match Column<T>::type and settingKindName().
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL "
    "CHECK(type IN ('int','float','string')), value NOT NULL)";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Leaves a shared statement ready for its next use whatever path the caller takes.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    // A SELECT left standing on a row would keep its read transaction open, so every use ends in a
    // reset.
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    void bindText(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before
        // the step. The length is passed, so no terminator is needed.
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    int step() { return sqlite3_step(statement_); }
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

std::string columnText(sqlite3_stmt* statement, int column) {
    // The text must be fetched before its length: sqlite3_column_bytes then counts the converted
    // text. SQL NULL gives an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Rows written by hand (e.g. with the sqlite3 tool) may hold a number as text.
template <typename T> std::optional<T> parseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "42" gives 42, while "42x" stops at the x and an empty text
    // fails, so both give nothing.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<std::int32_t> columnInt(sqlite3_stmt* statement) {
    // Read as 64 bits and then range-checked, so 3000000000 is refused instead of wrapping. A
    // value stored as floating point, even 3.0, is refused too.
    std::optional<std::int64_t> wide;
    switch (sqlite3_column_type(statement, 1)) {
    case SQLITE_INTEGER:
        wide = sqlite3_column_int64(statement, 1);
        break;
    case SQLITE_TEXT:
        wide = parseWhole<std::int64_t>(columnText(statement, 1));
        break;
    default:
        break;
    }
    if (!wide || *wide < std::numeric_limits<std::int32_t>::min() ||
        *wide > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*wide);
}

std::optional<float> columnFloat(sqlite3_stmt* statement) {
    switch (sqlite3_column_type(statement, 1)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return static_cast<float>(sqlite3_column_double(statement, 1));
    case SQLITE_TEXT:
        return parseWhole<float>(columnText(statement, 1));
    default:
        return std::nullopt;
    }
}

std::optional<std::string> columnString(sqlite3_stmt* statement) {
    return columnText(statement, 1);
}

// Ties each setting type to its word in the type column, its reader and its wording in warnings. A
// type without a specialization does not compile.
template <typename T> struct Column;
template <> struct Column<std::int32_t> {
    static constexpr const char* type = "int";
    static constexpr const char* expected = "a 32-bit whole number";
    static std::optional<std::int32_t> read(sqlite3_stmt* s) { return columnInt(s); }
};
template <> struct Column<float> {
    static constexpr const char* type = "float";
    static constexpr const char* expected = "a number";
    static std::optional<float> read(sqlite3_stmt* s) { return columnFloat(s); }
};
template <> struct Column<std::string> {
    static constexpr const char* type = "string";
    static constexpr const char* expected = "a text";
    static std::optional<std::string> read(sqlite3_stmt* s) { return columnString(s); }
};

std::optional<SettingKind> kindNamed(const std::string& type) {
    for (SettingKind kind : {SettingKind::Int, SettingKind::Float, SettingKind::String})
        if (type == settingKindName(kind)) return kind;
    return std::nullopt;
}

void renameIfPresent(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::exists(from, ec)) return;
    fs::rename(from, to, ec);
    if (ec)
        Log::error("Could not move " + from.string() + " to " + to.string() + ": " + ec.message());
}

fs::path withSuffix(fs::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

bool anyExists(const fs::path& file) {
    std::error_code ec;
    // A side file alone also makes the name taken, since SQLite would pair it with a database
    // moved there.
    for (const char* side : {"", "-wal", "-shm"})
        if (fs::exists(withSuffix(file, side), ec)) return true;
    return false;
}

// A URI for opening `file` read-only with no locking, for files nothing may write to.
std::string immutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        // In a URI these would start an escape, the query or the fragment; '#' (0x23) is written
        // as %23.
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char Hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += Hex[static_cast<unsigned char>(c) >> 4];
            uri += Hex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri + "?mode=ro&immutable=1";
}

} // namespace

// The connection with its four prepared statements. After a failed open() the handle may still be
// set, for its error text and for moving the files, so close() must come before the next open().
class SqliteSettingsStore::Database {
public:
    ~Database() { close(); }

    struct Failure {
        int code; // primary SQLite result code
        std::string message;
    };

    enum class Access { ReadWrite, ReadOnly };

    // Empty when the database is ready to read; writing may still be refused (readOnly()).
    std::optional<Failure> open(const fs::path& file, Access access = Access::ReadWrite) {
        const bool write = access == Access::ReadWrite;
        const std::string name = write ? file.string() : immutableUri(file);
        const int flags = write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) return lastFailure();
        sqlite3_busy_timeout(db, 1000);
        // Check before changing anything, so a file moved aside is exactly what was found.
        if (auto failure = integrityFailure()) return failure;
        if (!hasPrefsTable() && !exec(kSchema)) return lastFailure();
        if (!prepareAll()) return lastFailure();
        if (!readOnly()) {
            // A commit then syncs to disk before it returns, so that saved progress can survive a
            // power loss.
            exec("PRAGMA synchronous=FULL");
            // Another program may hold the file; it changes to WAL at a later write then.
            useWal();
        }
        return std::nullopt;
    }

    void close() {
        // Statements go first: sqlite3_close refuses with SQLITE_BUSY while any is left.
        select.reset();
        upsert.reset();
        remove.reset();
        removeAll.reset();
        if (db) sqlite3_close(db);
        db = nullptr;
        wal_ = false;
    }

    // removeAll is the last one prepared, so it is set only when the earlier steps of open()
    // succeeded.
    bool isOpen() const { return removeAll != nullptr; }
    // Asks SQLite, because a file opened for writing falls back to read-only when the system
    // forbids writing.
    bool readOnly() const { return db && sqlite3_db_readonly(db, "main") == 1; }

    std::string lastError() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
    Failure lastFailure() const {
        // The mask keeps the primary code, which isUnreadable() and isUnwritable() compare: 1544 &
        // 0xff is 8, SQLITE_READONLY.
        return {db ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM, lastError()};
    }

    // Runs `body` in one write transaction; false (with nothing changed) when it fails.
    template <typename Body> bool transaction(Body body) {
        // IMMEDIATE takes the write lock now, so a busy file shows before any row changes.
        if (!exec("BEGIN IMMEDIATE")) return false;
        if (body() && exec("COMMIT")) {
            // The journal mode cannot change to WAL inside a transaction, so the retry waits for
            // the commit.
            if (!wal_) useWal();
            return true;
        }
        // Copied before the rollback, which replaces the connection's last error.
        const std::string error = lastError();
        exec("ROLLBACK");
        failure_ = error;
        return false;
    }
    const std::string& transactionFailure() const { return failure_; }

    // Runs a statement that changes rows.
    bool change(StatementUse& use) {
        if (use.step() == SQLITE_DONE) return true;
        failure_ = lastError();
        return false;
    }

    sqlite3* db = nullptr;
    Statement select, upsert, remove, removeAll;

private:
    bool exec(const char* sql) {
        Statement statement = prepare(sql);
        if (!statement) return false;
        int rc;
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) failure_ = lastError();
        return rc == SQLITE_DONE;
    }

    void useWal() {
        Statement mode = prepare("PRAGMA journal_mode=WAL");
        wal_ = mode && sqlite3_step(mode.get()) == SQLITE_ROW && columnText(mode.get(), 0) == "wal";
    }

    std::optional<Failure> integrityFailure() {
        Statement check = prepare("PRAGMA quick_check");
        // A file that is no database fails by this step already. A damaged one answers with a
        // problem instead of "ok", which is reported as SQLITE_CORRUPT so that the store's open()
        // moves it aside.
        if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return lastFailure();
        std::string verdict = columnText(check.get(), 0);
        if (verdict == "ok") return std::nullopt;
        return Failure{SQLITE_CORRUPT, "integrity check: " + verdict};
    }

    // Asked first, so a file that is only read needs no write to be opened.
    bool hasPrefsTable() {
        Statement query = prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                  "name = 'prefs'");
        return query && sqlite3_step(query.get()) == SQLITE_ROW;
    }

    // Stops at the first failure so its error is the one reported.
    bool prepareAll() {
        return (select = prepare("SELECT type, value FROM prefs WHERE key = ?1")) &&
               (upsert = prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                 "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                                 "value = excluded.value")) &&
               (remove = prepare("DELETE FROM prefs WHERE key = ?1")) &&
               (removeAll = prepare("DELETE FROM prefs"));
    }

    Statement prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return nullptr;
        return Statement(statement);
    }

    bool wal_ = false;
    std::string failure_;
};

SqliteSettingsStore::SqliteSettingsStore(const fs::path& folder)
    : path_(folder.empty() ? fs::path() : folder / kFileName), db_(std::make_unique<Database>()) {
    // db_ exists but stays closed, so later calls find isOpen() false and need no null check.
    if (folder.empty()) {
        Log::error("Settings: there is no data folder; progress cannot be saved");
        saving_ = false;
        return;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    open();
}

SqliteSettingsStore::~SqliteSettingsStore() = default;

bool SqliteSettingsStore::isOpen() const {
    return db_->isOpen();
}

bool SqliteSettingsStore::canSave() const {
    return saving_;
}

namespace {

// Damaged files and tables our statements cannot use; a busy or unwritable file is not
// moved aside, since it may hold good progress.
bool isUnreadable(int code) {
    // SQLITE_ERROR covers a prefs table without the expected columns, where prepareAll() fails.
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR;
}

// The file or its folder refuses writes; it may still be read as it is.
bool isUnwritable(int code) {
    return code == SQLITE_CANTOPEN || code == SQLITE_READONLY || code == SQLITE_PERM ||
           code == SQLITE_AUTH;
}

} // namespace

// Tries up to three things in turn: the file as it is, a fresh file after moving an unreadable one
// aside, and a read-only open when writing is refused. saving_ is cleared unless the result can be
// written.
void SqliteSettingsStore::open() {
    auto failure = db_->open(path_);
    if (failure && isUnreadable(failure->code)) {
        // Move the files while the connection still holds them: closing it first would let
        // SQLite delete the -wal and -shm it could not use.
        moveAside(failure->message);
        db_->close();
        failure = db_->open(path_);
    }
    if (failure && isUnwritable(failure->code) && fs::exists(path_)) {
        db_->close();
        if (!db_->open(path_, Database::Access::ReadOnly)) failure.reset();
    }
    if (failure) {
        db_->close();
        saving_ = false;
        Log::error("Could not open settings database " + path_.string() + ": " + failure->message +
                   "; settings will not be saved");
        return;
    }
    if (db_->readOnly()) {
        saving_ = false;
        Log::error("Settings database " + path_.string() +
                   " is read-only: progress cannot be saved");
    }
}

void SqliteSettingsStore::moveAside(const std::string& problem) {
    // Unique even for two damaged files within one second.
    const std::string stamp = ".corrupt-" + std::to_string(std::time(nullptr));
    fs::path target = withSuffix(path_, stamp);
    // Tries the bare stamp, then -1, -2 and so on up to -999.
    for (int n = 1; anyExists(target) && n < 1000; ++n)
        target = withSuffix(path_, stamp + "-" + std::to_string(n));
    renameIfPresent(path_, target);
    // The side files get the same new stem, so SQLite can still pair them with the moved database.
    for (const char* side : {"-wal", "-shm"})
        renameIfPresent(withSuffix(path_, side), withSuffix(target, side));
    Log::error("Settings database " + path_.string() + " could not be read (" + problem +
               "); moved it to " + target.string() + " and made a fresh one");
}

// ---- writes: kept until they are on disk -------------------------------------------------

bool SqliteSettingsStore::save(const std::string& key, Unsaved value, const std::string& what) {
    if (!isOpen()) return false; // the open said settings will not be saved
    // Queued before the write, so a failure keeps it; an older unsaved change of the same key is
    // replaced.
    unsaved_[key] = std::move(value);
    std::string failure;
    if (saveUnsaved(failure)) return true;
    Log::error("Could not " + what + ": " + failure + "; it is kept and saved with the next write");
    if (saving_) {
        saving_ = false;
        Log::error("Settings database " + path_.string() + " cannot be written (" + failure +
                   "): progress cannot be saved");
    }
    return false;
}

// A read-only connection cannot start writing; a fresh one finds out whether the file can be
// written now.
void SqliteSettingsStore::reopenIfReadOnly() {
    if (!db_->readOnly()) return;
    db_->close();
    // An empty result means it opened, though perhaps still read-only, which saveUnsaved() checks
    // next. Otherwise a read-only connection is tried again so that reads can go on.
    if (!db_->open(path_)) return;
    db_->close();
    db_->open(path_, Database::Access::ReadOnly);
}

bool SqliteSettingsStore::saveUnsaved(std::string& failure) {
    reopenIfReadOnly();
    if (!db_->isOpen() || db_->readOnly()) {
        failure = db_->isOpen() ? "the file is read-only" : "the file cannot be opened";
        return false;
    }
    const bool saved = db_->transaction([this] {
        // The delete-all goes first, because what is in unsaved_ came after it. With a delete-all
        // and then b = 2 waiting, the table is emptied and b written.
        if (unsavedDeleteAll_) {
            StatementUse all(db_->removeAll.get());
            if (!db_->change(all)) return false;
        }
        for (const auto& [key, value] : unsaved_) {
            const bool removed = std::holds_alternative<std::monostate>(value);
            StatementUse use(removed ? db_->remove.get() : db_->upsert.get());
            use.bindText(1, key);
            // A delete binds only the key; for the others the variant's type picks both the type
            // word and the bind call.
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (!std::is_same_v<T, std::monostate>)
                        use.bindText(2, Column<T>::type);
                    if constexpr (std::is_same_v<T, std::int32_t>)
                        sqlite3_bind_int(use.get(), 3, v);
                    else if constexpr (std::is_same_v<T, float>)
                        sqlite3_bind_double(use.get(), 3, static_cast<double>(v));
                    else if constexpr (std::is_same_v<T, std::string>)
                        use.bindText(3, v);
                },
                value);
            if (!db_->change(use)) return false;
        }
        return true;
    });
    if (!saved) {
        failure = db_->transactionFailure();
        return false;
    }
    // Only after the commit: a failure leaves the whole queue for the next write.
    unsaved_.clear();
    unsavedDeleteAll_ = false;
    if (!saving_) {
        saving_ = true;
        Log::info("Settings database " + path_.string() + ": progress is saved again");
    }
    return true;
}

bool SqliteSettingsStore::setInt(const std::string& key, std::int32_t value) {
    return save(key, value, "save setting '" + key + "'");
}

bool SqliteSettingsStore::setFloat(const std::string& key, float value) {
    return save(key, value, "save setting '" + key + "'");
}

bool SqliteSettingsStore::setString(const std::string& key, const std::string& value) {
    return save(key, value, "save setting '" + key + "'");
}

bool SqliteSettingsStore::deleteKey(const std::string& key) {
    // The empty alternative marks a deletion, so reads give the default even while the old row is
    // still in the file.
    return save(key, std::monostate{}, "delete setting '" + key + "'");
}

bool SqliteSettingsStore::deleteAll() {
    if (!isOpen()) return false;
    // Earlier unsaved changes would be deleted anyway; the flag stands for the rest.
    unsaved_.clear();
    unsavedDeleteAll_ = true;
    std::string failure;
    if (saveUnsaved(failure)) return true;
    Log::error("Could not delete all settings: " + failure +
               "; it is kept and done with the next write");
    return false;
}

// ---- reads: what is kept unsaved first, then the file ------------------------------------

const SqliteSettingsStore::Unsaved* SqliteSettingsStore::unsaved(const std::string& key) const {
    // Answers for keys without a newer change while a delete-all waits; static, because its
    // address is returned.
    static const Unsaved deleted;
    auto it = unsaved_.find(key);
    if (it != unsaved_.end()) return &it->second;
    return unsavedDeleteAll_ ? &deleted : nullptr;
}

void SqliteSettingsStore::warnOnce(const std::string& key, const std::string& problem) const {
    // insert() reports true only the first time, so a value read again and again is logged once
    // per key.
    if (warned_.insert(key).second)
        Log::warning("Settings database " + path_.string() + ": '" + key + "' " + problem +
                     "; reading the default");
}

template <typename T> T SqliteSettingsStore::read(const std::string& key, const T& def) const {
    if (const Unsaved* kept = unsaved(key)) {
        // A waiting change hides the file even when its type differs, since the row there is out
        // of date.
        const T* value = std::get_if<T>(kept);
        return value ? *value : def;
    }
    if (!isOpen()) return def;
    StatementUse use(db_->select.get());
    use.bindText(1, key);
    // The saved type must match exactly: a key saved as int gives getFloat the default, without a
    // warning.
    if (use.step() != SQLITE_ROW || columnText(db_->select.get(), 0) != Column<T>::type) return def;
    if (auto value = Column<T>::read(db_->select.get())) return *value;
    // Reached when the type word fits but the value does not, such as an int row holding abc.
    warnOnce(key, "holds " + printableText(columnText(db_->select.get(), 1), 40) +
                      ", which is not " + Column<T>::expected);
    return def;
}

std::int32_t SqliteSettingsStore::getInt(const std::string& key, std::int32_t def) const {
    return read(key, def);
}

float SqliteSettingsStore::getFloat(const std::string& key, float def) const {
    return read(key, def);
}

std::string SqliteSettingsStore::getString(const std::string& key, const std::string& def) const {
    return read(key, def);
}

bool SqliteSettingsStore::hasKey(const std::string& key) const {
    return kindOf(key).has_value();
}

std::optional<SettingKind> SqliteSettingsStore::kindOf(const std::string& key) const {
    if (const Unsaved* kept = unsaved(key)) {
        if (std::holds_alternative<std::monostate>(*kept)) return std::nullopt;
        // Index 0 is the deletion mark, so an int at index 1 becomes 0, SettingKind::Int.
        return static_cast<SettingKind>(kept->index() - 1); // the variant's order is the enum's
    }
    if (!isOpen()) return std::nullopt;
    StatementUse use(db_->select.get());
    use.bindText(1, key);
    if (use.step() != SQLITE_ROW) return std::nullopt;
    return kindNamed(columnText(db_->select.get(), 0));
}

} // namespace rl
