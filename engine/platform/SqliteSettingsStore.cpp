#include "engine/platform/SqliteSettingsStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <charconv>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

namespace rl {
namespace fs = std::filesystem;

namespace {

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
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    void bindText(int index, const std::string& text) {
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    int step() { return sqlite3_step(statement_); }
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Rows written by hand (e.g. with the sqlite3 tool) may hold a number as text.
template <typename T> std::optional<T> parseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<std::int32_t> columnInt(sqlite3_stmt* statement) {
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

} // namespace

class SqliteSettingsStore::Database {
public:
    ~Database() { close(); }

    struct Failure {
        int code; // primary SQLite result code
        std::string message;
    };

    // Empty when the database is ready.
    std::optional<Failure> open(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            return lastFailure();
        sqlite3_busy_timeout(db, 1000);
        // Check before changing anything, so a file moved aside is exactly what was found.
        if (auto failure = integrityFailure()) return failure;
        if (!exec(kSchema)) return lastFailure();
        if (!prepareAll()) return lastFailure();
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"})
            if (!exec(sql)) return lastFailure();
        return std::nullopt;
    }

    void close() {
        select.reset();
        upsert.reset();
        remove.reset();
        removeAll.reset();
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    bool isOpen() const { return removeAll != nullptr; }

    std::string lastError() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
    Failure lastFailure() const {
        return {db ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM, lastError()};
    }

    // Saves one key; `bindValue` binds parameter 3. Logged when it did not commit.
    template <typename Bind> void save(const std::string& key, const char* type, Bind bindValue) {
        if (!isOpen()) return;
        StatementUse use(upsert.get());
        use.bindText(1, key);
        use.bindText(2, type);
        bindValue(use.get());
        commit(use, "save setting '" + key + "'");
    }

    // Runs a statement that changes rows; `what` names it in the log when it fails.
    bool commit(StatementUse& use, const std::string& what) {
        if (use.step() == SQLITE_DONE) return true;
        Log::error("Could not " + what + ": " + lastError());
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
        return rc == SQLITE_DONE;
    }

    std::optional<Failure> integrityFailure() {
        Statement check = prepare("PRAGMA quick_check");
        if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return lastFailure();
        std::string verdict = columnText(check.get(), 0);
        if (verdict == "ok") return std::nullopt;
        return Failure{SQLITE_CORRUPT, "integrity check: " + verdict};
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
};

namespace {

// Finds `key` and hands its value to `convert` when it was saved as `type`.
template <typename T, typename Convert>
T readAs(sqlite3_stmt* select, const std::string& key, const char* type, const T& def,
         Convert convert) {
    if (!select) return def;
    StatementUse use(select);
    use.bindText(1, key);
    if (use.step() != SQLITE_ROW || columnText(select, 0) != type) return def;
    return convert(select).value_or(def);
}

} // namespace

SqliteSettingsStore::SqliteSettingsStore(const fs::path& folder)
    : path_(folder / kFileName), db_(std::make_unique<Database>()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    open();
}

SqliteSettingsStore::~SqliteSettingsStore() = default;

bool SqliteSettingsStore::isOpen() const {
    return db_->isOpen();
}

namespace {

// Damaged files and tables our statements cannot use; a busy or unwritable file is not
// moved aside, since it may hold good progress.
bool isUnreadable(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR;
}

} // namespace

void SqliteSettingsStore::open() {
    auto failure = db_->open(path_);
    if (!failure) return;
    if (isUnreadable(failure->code)) {
        // Move the files while the connection still holds them: closing it first would let
        // SQLite delete the -wal and -shm it could not use.
        moveAside(failure->message);
        db_->close();
        failure = db_->open(path_);
        if (!failure) return;
    }
    db_->close();
    Log::error("Could not open settings database " + path_.string() + ": " + failure->message +
               "; settings will not be saved");
}

void SqliteSettingsStore::moveAside(const std::string& problem) {
    const fs::path target = withSuffix(path_, ".corrupt-" + std::to_string(std::time(nullptr)));
    renameIfPresent(path_, target);
    for (const char* side : {"-wal", "-shm"})
        renameIfPresent(withSuffix(path_, side), withSuffix(target, side));
    Log::error("Settings database " + path_.string() + " could not be read (" + problem +
               "); moved it to " + target.string() + " and made a fresh one");
}

std::int32_t SqliteSettingsStore::getInt(const std::string& key, std::int32_t def) const {
    return readAs(db_->select.get(), key, "int", def, columnInt);
}

float SqliteSettingsStore::getFloat(const std::string& key, float def) const {
    return readAs(db_->select.get(), key, "float", def, columnFloat);
}

std::string SqliteSettingsStore::getString(const std::string& key, const std::string& def) const {
    return readAs(db_->select.get(), key, "string", def, columnString);
}

void SqliteSettingsStore::setInt(const std::string& key, std::int32_t value) {
    db_->save(key, "int", [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void SqliteSettingsStore::setFloat(const std::string& key, float value) {
    db_->save(key, "float",
              [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

void SqliteSettingsStore::setString(const std::string& key, const std::string& value) {
    db_->save(key, "string", [&value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool SqliteSettingsStore::hasKey(const std::string& key) const {
    if (!isOpen()) return false;
    StatementUse use(db_->select.get());
    use.bindText(1, key);
    return use.step() == SQLITE_ROW;
}

void SqliteSettingsStore::deleteKey(const std::string& key) {
    if (!isOpen()) return;
    StatementUse use(db_->remove.get());
    use.bindText(1, key);
    db_->commit(use, "delete setting '" + key + "'");
}

void SqliteSettingsStore::deleteAll() {
    if (!isOpen()) return;
    StatementUse use(db_->removeAll.get());
    db_->commit(use, "delete all settings");
}

} // namespace rl
