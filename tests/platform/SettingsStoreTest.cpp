/*
 * Tests settings stores in two layers: behaviour that the memory and SQLite stores share, run once
 * for each through a factory, and then what the SQLite store does with its file. The second part
 * sets up a file with the sqlite3 tool, raw bytes or a second connection, opens the store on its
 * folder and checks the values read, the log and what is left on disk. A locked or read-only file
 * must stay where it is, while a damaged one is moved aside and replaced. Many tests close the
 * store by ending a block, so that the next one reads from the file.
 */
#include "engine/core/Log.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "testkit/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <unistd.h>

namespace rl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// ---- Behaviour every store shares ------------------------------------------------------

using StoreFactory = std::function<std::unique_ptr<SettingsStore>(const fs::path&)>;

// The name ends up in the test's name, so it must be unique and hold only characters GoogleTest
// accepts there.
struct StoreKind {
    const char* name;
    StoreFactory make;
};

class AnySettingsStore : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { store = GetParam().make(folder.path()); }

    // Declared before store, so the store is destroyed, and its file closed, before the folder
    // goes.
    test::TempFolder folder;
    std::unique_ptr<SettingsStore> store;
};

TEST_P(AnySettingsStore, RoundTripsEachType) {
    const std::int32_t ints[] = {0, -1, 42, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    for (std::int32_t value : ints) {
        store->setInt("i", value);
        // The default 7 is not among the stored values, so a read that falls back to it fails the
        // check.
        EXPECT_EQ(store->getInt("i", 7), value);
    }
    // Compared exactly: 0.1f has no exact binary form and the last two values are near the ends of
    // the float range, so a store that rounds through short decimal text would fail.
    const float floats[] = {0.0f, -2.5f, 0.1f, 1e-30f, 3.4e38f};
    for (float value : floats) {
        store->setFloat("f", value);
        EXPECT_EQ(store->getFloat("f", 7.0f), value);
    }
    // Quotes and SQL inside a value would break a statement built by joining strings. The last
    // text needs its length: 3 letters, a zero byte and 6 letters make 10, while without the count
    // the string would end at "nul".
    const std::string texts[] = {"",
                                 "Hunter",
                                 "Schneehütte 🦌",
                                 "it's \"quoted\"",
                                 "'); DROP TABLE prefs; --",
                                 std::string("nul\0inside", 10)};
    for (const std::string& value : texts) {
        store->setString("s", value);
        EXPECT_EQ(store->getString("s", "default"), value);
    }
}

TEST_P(AnySettingsStore, MissingOrOtherTypedKeysGiveTheDefault) {
    EXPECT_EQ(store->getInt("nothing", 5), 5);
    EXPECT_EQ(store->getFloat("nothing", 1.5f), 1.5f);
    EXPECT_EQ(store->getString("nothing", "none"), "none");
    EXPECT_FALSE(store->hasKey("nothing"));

    // All three hold a 3, so a store that converted between types would return 3 where the default
    // is expected. Not even a whole number is widened to a float.
    store->setInt("anInt", 3);
    store->setFloat("aFloat", 3.0f);
    store->setString("aString", "3");
    EXPECT_EQ(store->getFloat("anInt", -1.0f), -1.0f);
    EXPECT_EQ(store->getString("anInt", "def"), "def");
    EXPECT_EQ(store->getInt("aFloat", -1), -1);
    EXPECT_EQ(store->getString("aFloat", "def"), "def");
    EXPECT_EQ(store->getInt("aString", -1), -1);
    EXPECT_EQ(store->getFloat("aString", -1.0f), -1.0f);
}

TEST_P(AnySettingsStore, OverwriteReplacesValueAndType) {
    store->setInt("k", 1);
    store->setInt("k", 2);
    EXPECT_EQ(store->getInt("k", 0), 2);
    // A key has one value of one type: writing the text also removes the number, so the getInt
    // below gives its default.
    store->setString("k", "now a text");
    EXPECT_EQ(store->getString("k", ""), "now a text");
    EXPECT_EQ(store->getInt("k", -1), -1);
}

TEST_P(AnySettingsStore, DeletesOneKeyOrAll) {
    store->setInt("a", 1);
    store->setInt("b", 2);
    store->setString("c", "x");
    store->deleteKey("a");
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_EQ(store->getInt("a", -1), -1);
    EXPECT_TRUE(store->hasKey("b"));
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_FALSE(store->hasKey("c"));
}

// Runs every AnySettingsStore test once per store. The memory store has no use for the folder it
// is offered.
INSTANTIATE_TEST_SUITE_P(
    Stores, AnySettingsStore,
    ::testing::Values(
        StoreKind{"Memory",
                  [](const fs::path&) { return std::make_unique<MemorySettingsStore>(); }},
        StoreKind{"Sqlite",
                  [](const fs::path& dir) { return std::make_unique<SqliteSettingsStore>(dir); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- SQLite file behaviour -------------------------------------------------------------

// A second connection, as another process (or the next launch) would see the file.
class RawDatabase {
public:
    explicit RawDatabase(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == 0; }

    // Returns the first column of the first row as text. A statement that fails or finds no row
    // gives <error>, and an SQL NULL gives <null>, so a failed comparison shows what happened.
    std::string text(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result = "<error>";
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* value = sqlite3_column_text(statement, 0);
            // Copied here because the pointer is no longer valid after the finalize below.
            result = value ? reinterpret_cast<const char*>(value) : "<null>";
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

// Feeds the SQL to the sqlite3 command through a script file, so the quotes in it never meet the
// shell. The script stays in the settings folder, but its name does not match what corruptFiles
// looks for. The ASSERT leaves this function alone; the calling test carries on after a failure.
void runSqliteTool(const fs::path& db, const std::string& sql) {
    const fs::path script = db.parent_path() / "script.sql";
    std::ofstream(script) << sql;
    const std::string command = "sqlite3 '" + db.string() + "' < '" + script.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// SQLite keeps the text of a CREATE statement, and one test compares it with this, so spacing
// matters too. The value column has no declared type, so SQLite stores what it is given: the text
// '12' stays text and a 2 in a float row stays an integer.
const char* const kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK(type IN "
    "('int','float','string')), value NOT NULL)";

class SqliteSettingsFile : public ::testing::Test {
protected:
    fs::path dbFile() const { return folder.path() / "settings.db"; }

    std::vector<fs::path> corruptFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path().filename().string().starts_with("settings.db.corrupt-"))
                found.push_back(entry.path());
        // Side files share the database's name plus a suffix, so the sort puts each database ahead
        // of its own side files.
        std::sort(found.begin(), found.end());
        return found;
    }

    test::TempFolder folder;
    CapturingSink log;
};

TEST_F(SqliteSettingsFile, MakesTheSchemaAndCommitsEachWriteAtOnce) {
    SqliteSettingsStore store(folder.path());
    ASSERT_TRUE(store.isOpen());
    store.setInt("coins", 250);
    store.setString("weapon", "Rifle");

    // Read through another connection while the store is still open: nothing may be
    // waiting in an open transaction.
    RawDatabase other(dbFile());
    EXPECT_EQ(other.text("SELECT sql FROM sqlite_master WHERE name = 'prefs'"), kSchema);
    EXPECT_EQ(other.text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(other.text("SELECT type || ':' || value FROM prefs WHERE key = 'coins'"), "int:250");
    // The store must bind the number as a number; the text "int:250" above would look the same for
    // a stored string.
    EXPECT_EQ(other.text("SELECT typeof(value) FROM prefs WHERE key = 'coins'"), "integer");
    EXPECT_EQ(other.text("SELECT type || ':' || value FROM prefs WHERE key = 'weapon'"),
              "string:Rifle");
}

TEST_F(SqliteSettingsFile, KeepsValuesAfterClosingAndReopening) {
    {
        SqliteSettingsStore store(folder.path());
        store.setInt("level", 12);
        store.setFloat("sensitivity", 0.35f);
        store.setString("name", "Ridge");
        store.setInt("gone", 1);
        // Deleted before closing, so the reopened store also shows that a deletion reaches the
        // file.
        store.deleteKey("gone");
    }
    SqliteSettingsStore reopened(folder.path());
    EXPECT_EQ(reopened.getInt("level", 0), 12);
    EXPECT_EQ(reopened.getFloat("sensitivity", 0.0f), 0.35f);
    EXPECT_EQ(reopened.getString("name", ""), "Ridge");
    EXPECT_FALSE(reopened.hasKey("gone"));
    EXPECT_TRUE(corruptFiles().empty());
}

TEST_F(SqliteSettingsFile, ReadsADatabaseMadeWithTheSqliteTool) {
    // The rows include values whose storage differs from their type: a float stored as the integer
    // 2 and an int stored as the text '12'. Both can be converted without loss, so they are read
    // and nothing is logged.
    runSqliteTool(dbFile(), std::string(kSchema) + ";\n" +
                                "INSERT INTO prefs VALUES('level', 'int', 7);\n"
                                "INSERT INTO prefs VALUES('volume', 'float', 0.75);\n"
                                "INSERT INTO prefs VALUES('whole', 'float', 2);\n"
                                "INSERT INTO prefs VALUES('typed', 'int', '12');\n"
                                "INSERT INTO prefs VALUES('name', 'string', 'Deer Stalker');\n");
    SqliteSettingsStore store(folder.path());
    EXPECT_EQ(store.getInt("level", 0), 7);
    EXPECT_EQ(store.getFloat("volume", 0.0f), 0.75f);
    EXPECT_EQ(store.getFloat("whole", 0.0f), 2.0f);
    EXPECT_EQ(store.getInt("typed", 0), 12);
    EXPECT_EQ(store.getString("name", ""), "Deer Stalker");
    // The type column decides: a float row gives an int read its default.
    EXPECT_EQ(store.getInt("volume", -1), -1);
    EXPECT_TRUE(corruptFiles().empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SqliteSettingsFile, LeavesADatabaseLockedByAnotherProgramInPlace) {
    runSqliteTool(dbFile(),
                  std::string(kSchema) + ";\nINSERT INTO prefs VALUES('level', 'int', 3);\n");
    RawDatabase other(dbFile());
    // The tool leaves the file in SQLite's default rollback journal mode, where an exclusive
    // transaction keeps readers out too. The store cannot even look at the schema, and it must not
    // take that for damage.
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    {
        SqliteSettingsStore store(folder.path());
        EXPECT_FALSE(store.isOpen());
        EXPECT_EQ(store.getInt("level", -1), -1);
        store.setInt("level", 4); // dropped, not queued
    }
    EXPECT_TRUE(corruptFiles().empty());
    // One line in all: the dropped write adds none of its own.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].second, "Could not open settings database " + dbFile().string() +
                                       ": database is locked; settings will not be saved");

    ASSERT_TRUE(other.exec("COMMIT"));
    // Reads 3, not 4: the file came through whole, and the write made during the lock is gone for
    // good.
    SqliteSettingsStore store(folder.path());
    EXPECT_EQ(store.getInt("level", -1), 3);
}

// Another program writing the file (or holding it for writing) leaves it readable; what the
// game writes meanwhile is kept, read back, and saved by the first write after the lock goes.
TEST_F(SqliteSettingsFile, WritesDuringAnotherProgramsLockAreKeptAndSavedWithTheNextWrite) {
    // In the delete row the store also finds a journal mode it cannot change while the lock is
    // held.
    const struct {
        const char* journal; // how the other program keeps the file
        const char* mode;
    } cases[] = {{"wal", "PRAGMA journal_mode=WAL"}, {"delete", "PRAGMA journal_mode=DELETE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.journal);
        // The second pass needs a new file, as the tool's CREATE TABLE would fail on the existing
        // table.
        fs::remove(dbFile());
        runSqliteTool(dbFile(), std::string(c.mode) + ";\n" + kSchema +
                                    ";\nINSERT INTO prefs VALUES('coins', 'int', 500);\n");
        RawDatabase other(dbFile());
        // Takes the write lock but lets others read, in both journal modes. That sets this test
        // apart from the exclusive lock above, where the store does not open at all.
        ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
        log.clear();
        {
            SqliteSettingsStore store(folder.path());
            ASSERT_TRUE(store.isOpen());
            EXPECT_EQ(store.getInt("coins", 0), 500) << "shown, not the default";
            // False means not saved, not lost: the reads below return the new values from memory.
            EXPECT_FALSE(store.setInt("coins", 600));
            EXPECT_FALSE(store.setInt("level", 2));
            EXPECT_FALSE(store.canSave());
            EXPECT_EQ(store.getInt("coins", 0), 600) << "kept for this run";
            EXPECT_EQ(store.getInt("level", 0), 2);
            // Two writes failed, yet the notice about the whole database appears once; the message
            // below is for a single setting.
            EXPECT_EQ(log.count("Settings database " + dbFile().string() +
                                " cannot be written (database is locked): progress cannot be "
                                "saved"),
                      1);
            EXPECT_EQ(log.count("Could not save setting 'level': database is locked; it is "
                                "kept and saved with the next write"),
                      1);

            ASSERT_TRUE(other.exec("ROLLBACK"));
            // A write to a third key succeeds and takes the two waiting ones with it. coins and
            // level are not set again, so the check of the file below proves they were kept.
            EXPECT_TRUE(store.setFloat("volume", 0.5f));
            EXPECT_TRUE(store.canSave());
            EXPECT_TRUE(log.contains(LogLevel::Info, "Settings database " + dbFile().string() +
                                                         ": progress is saved again"));
        }
        RawDatabase after(dbFile());
        // Joins all rows in key order into one string. coins is 600, the value written during the
        // lock, and not the 500 the tool put in.
        EXPECT_EQ(after.text("SELECT group_concat(key || '=' || value, ' ') FROM (SELECT * FROM "
                             "prefs ORDER BY key)"),
                  "coins=600 level=2 volume=0.5");
        // Matters for the delete row: the switch to WAL was not possible on opening and has to
        // follow later.
        EXPECT_EQ(after.text("PRAGMA journal_mode"), "wal") << "switched once it could be";
    }
}

// Files the game may read but not write: shown as they are, with one notice. Root writes any
// file, so the store runs as an ordinary user in a child process.
TEST_F(SqliteSettingsFile, AFileThatCannotBeWrittenIsShownReadOnly) {
    {
        SqliteSettingsStore store(folder.path());
        // Written while everything is still writable; leaving the block closes the store, so the
        // value is in the database file before its permissions change.
        store.setInt("coins", 500);
    }
    const fs::perms readOnly =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // Execute permission on a folder allows files in it to be opened. Without write permission
    // SQLite cannot create its side files there, which makes this the harder of the two cases.
    const fs::perms readAndEnter =
        readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const struct {
        const char* what;
        fs::perms folderPerms;
    } cases[] = {{"in a writable folder", fs::perms::all}, {"in a read-only folder", readAndEnter}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(dbFile(), readOnly);
        fs::permissions(folder.path(), c.folderPerms);
        // The block runs in a child process, so giving up root does not affect the tests that
        // follow. The group is changed first, since an ordinary user may no longer do so. Exit
        // code 3 means the user could not be changed, 1 that a check failed and 0 that all three
        // held; the notice is looked for in the child's stderr.
        EXPECT_EXIT(
            {
                if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
                SqliteSettingsStore store(folder.path());
                const bool shown = store.isOpen() && store.getInt("coins", 0) == 500;
                const bool refused = !store.setInt("coins", 600) && !store.canSave();
                const bool kept = store.getInt("coins", 0) == 600;
                _exit(shown && refused && kept ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "is read-only: progress cannot be saved");
        // Writing is allowed again before the store is reopened, and the next pass and the removal
        // of the folder need it too.
        fs::permissions(folder.path(), fs::perms::owner_all);
        fs::permissions(dbFile(), fs::perms::owner_read | fs::perms::owner_write);
        SqliteSettingsStore reopened(folder.path());
        // The child's 600 lived only in its own memory.
        EXPECT_EQ(reopened.getInt("coins", 0), 500) << "the file is as it was";
    }
}

// Saved rows whose value does not fit their type: each reads as the default and is said once.
TEST_F(SqliteSettingsFile, ValuesThatDoNotFitTheirTypeReadAsTheDefaultAndAreSaidOnce) {
    // The schema checks the type column but not the value, so these rows get in. 99999999999 is
    // above the 32-bit maximum of 2147483647, and 2.5 has a fraction that must not be cut off.
    runSqliteTool(dbFile(), std::string(kSchema) + ";\n" +
                                "INSERT INTO prefs VALUES('coins', 'int', 'lots');\n"
                                "INSERT INTO prefs VALUES('big', 'int', 99999999999);\n"
                                "INSERT INTO prefs VALUES('half', 'int', 2.5);\n"
                                "INSERT INTO prefs VALUES('volume', 'float', 'loud');\n");
    SqliteSettingsStore store(folder.path());
    const struct {
        const char* key;
        // A function, because the getter and its default differ from row to row, and because the
        // test has to read each key more than once.
        std::function<bool()> readsTheDefault;
        const char* logged;
    } cases[] = {
        {"coins", [&] { return store.getInt("coins", 7) == 7; },
         "'coins' holds lots, which is not a 32-bit whole number; reading the default"},
        {"big", [&] { return store.getInt("big", 7) == 7; },
         "'big' holds 99999999999, which is not a 32-bit whole number; reading the default"},
        {"half", [&] { return store.getInt("half", 7) == 7; },
         "'half' holds 2.5, which is not a 32-bit whole number; reading the default"},
        {"volume", [&] { return store.getFloat("volume", 0.5f) == 0.5f; },
         "'volume' holds loud, which is not a number; reading the default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        log.clear();
        EXPECT_TRUE(c.readsTheDefault());
        // The second read must give the default again but add no line, so the count below stays at
        // 1.
        EXPECT_TRUE(c.readsTheDefault());
        EXPECT_EQ(log.count("Settings database " + dbFile().string() + ": " + c.logged), 1);
    }
}

// Two damaged files found within the same second each keep their own copy.
TEST_F(SqliteSettingsFile, EachDamagedFileIsMovedAsideUnderItsOwnName) {
    for (const char* garbage : {"first damaged file", "second damaged file"}) {
        // Truncating matters in the second pass, where the first store has left a fresh, valid
        // database under this name.
        std::ofstream(dbFile(), std::ios::binary | std::ios::trunc)
            << std::string(600, 'x') << garbage;
        SqliteSettingsStore store(folder.path());
        ASSERT_TRUE(store.isOpen());
    }
    const auto moved = corruptFiles();
    ASSERT_EQ(moved.size(), 2u);
    // A set, because the order of the new names need not follow the order in which the files were
    // damaged. Cutting off the 600 filler characters leaves just the text that tells the two
    // apart.
    std::set<std::string> contents;
    for (const fs::path& file : moved)
        contents.insert(contentOf(file).substr(600));
    EXPECT_EQ(contents, (std::set<std::string>{"first damaged file", "second damaged file"}));
}

// One way to make a file the store cannot use; make writes it to the given path before the store
// opens.
struct Unreadable {
    const char* name;
    std::function<void(const fs::path& db)> make;
};

// Takes the parameter interface alone: SqliteSettingsFile already derives from Test, and
// TestWithParam would bring in a second Test base.
class UnreadableSettingsFile : public SqliteSettingsFile,
                               public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableSettingsFile, IsMovedAsideAndReplacedByAFreshOne) {
    GetParam().make(dbFile());
    // Read before the store opens, to compare with the moved copy byte for byte.
    const std::string original = contentOf(dbFile());
    // The += appends without a separator, giving settings.db-wal, the name SQLite uses for its
    // write-ahead log. Such a leftover belongs to the damaged file and must move with it, not stay
    // beside the new database.
    std::ofstream(fs::path(dbFile()) += "-wal") << "stale side file";

    {
        SqliteSettingsStore store(folder.path());
        ASSERT_TRUE(store.isOpen());
        store.setInt("fresh", 1);
    }

    const auto moved = corruptFiles(); // sorted, so the database comes before its side files
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(contentOf(moved[0]), original);
    EXPECT_EQ(contentOf(fs::path(moved[0]) += "-wal"), "stale side file");

    // One error covers the whole move, side file included, and must name both the old and the new
    // place.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Error);
    EXPECT_THAT(log.lines[0].second, HasSubstr("Settings database " + dbFile().string()));
    EXPECT_THAT(log.lines[0].second, HasSubstr("moved it to " + moved[0].string()));

    SqliteSettingsStore reopened(folder.path());
    EXPECT_EQ(reopened.getInt("fresh", 0), 1);
    // The replacement must pass as healthy on the next opening, so no further file is moved aside.
    EXPECT_EQ(corruptFiles(), moved);
}

// The first file is not a database at all. The second is one SQLite opens without complaint, but
// its prefs table has no type column, so only a look at the table can show that it is unusable.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSettingsFile,
    ::testing::Values(Unreadable{"Garbage",
                                 [](const fs::path& db) {
                                     // The stream closes when the lambda returns, so the whole
                                     // file is on disk before the test reads it back.
                                     std::ofstream out(db, std::ios::binary);
                                     for (int i = 0; i < 200; ++i)
                                         out << "not a database at all ";
                                 }},
                      Unreadable{"PrefsTableWithoutType",
                                 [](const fs::path& db) {
                                     runSqliteTool(
                                         db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);\n"
                                             "INSERT INTO prefs VALUES('a', 1);\n");
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rl
