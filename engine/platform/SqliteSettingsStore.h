#pragma once
// Settings saved in settings.db (SQLite) in the data folder. Every setter has committed to
// disk when it returns, so a crash or a killed process loses nothing already set.
#include "engine/platform/SettingsStore.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <variant>

namespace rl {

class SqliteSettingsStore : public SettingsStore {
public:
    static constexpr const char* kFileName = "settings.db";

    // Opens or makes settings.db in `folder`. A database that cannot be read is moved aside
    // (with its -wal/-shm) to settings.db.corrupt-<unix time>[-<n>] and a fresh one is made.
    // One that is only locked by another program, or that cannot be written, stays where it is
    // and is read as it is. Each is logged. An empty `folder` opens nothing.
    explicit SqliteSettingsStore(const std::filesystem::path& folder);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // False when the database could not be read at all; reads then give defaults and writes
    // are dropped.
    bool isOpen() const;
    // False while writes cannot reach the file (it is read-only or locked). Such writes are
    // kept in memory, where reads see them; one notice says "progress cannot be saved", each
    // failed write is logged, and every later write tries to save all of them again.
    bool canSave() const override;

    std::int32_t getInt(const std::string& key, std::int32_t def) const override;
    bool setInt(const std::string& key, std::int32_t value) override;
    float getFloat(const std::string& key, float def) const override;
    bool setFloat(const std::string& key, float value) override;
    std::string getString(const std::string& key, const std::string& def) const override;
    bool setString(const std::string& key, const std::string& value) override;

    bool hasKey(const std::string& key) const override;
    std::optional<SettingKind> kindOf(const std::string& key) const override;
    bool deleteKey(const std::string& key) override;
    bool deleteAll() override;

private:
    class Database;
    // A write not yet on disk; monostate is a deletion.
    using Unsaved = std::variant<std::monostate, std::int32_t, float, std::string>;

    void open();
    void moveAside(const std::string& problem);
    bool save(const std::string& key, Unsaved value, const std::string& what);
    bool saveUnsaved(std::string& failure);
    void reopenIfReadOnly();
    const Unsaved* unsaved(const std::string& key) const;
    template <typename T> T read(const std::string& key, const T& def) const;
    void warnOnce(const std::string& key, const std::string& problem) const;

    std::filesystem::path path_;
    std::unique_ptr<Database> db_;
    std::map<std::string, Unsaved, std::less<>> unsaved_;
    bool unsavedDeleteAll_ = false;
    bool saving_ = true;
    mutable std::set<std::string, std::less<>> warned_;
};

} // namespace rl
