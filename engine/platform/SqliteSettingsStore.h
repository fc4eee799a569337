#pragma once
// Settings saved in settings.db (SQLite) in the data folder. Every setter has committed to
// disk when it returns, so a crash or a killed process loses nothing already set.
#include "engine/platform/SettingsStore.h"

#include <filesystem>
#include <memory>

namespace rl {

class SqliteSettingsStore : public SettingsStore {
public:
    static constexpr const char* kFileName = "settings.db";

    // Opens or makes settings.db in `folder`. A database that cannot be read is moved aside
    // (with its -wal/-shm) to settings.db.corrupt-<unix time> and a fresh one is made. One
    // that is only locked by another program stays where it is. Both are logged.
    explicit SqliteSettingsStore(const std::filesystem::path& folder);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // False when no usable database could be had; reads then give defaults and writes are
    // dropped.
    bool isOpen() const;

    std::int32_t getInt(const std::string& key, std::int32_t def) const override;
    void setInt(const std::string& key, std::int32_t value) override;
    float getFloat(const std::string& key, float def) const override;
    void setFloat(const std::string& key, float value) override;
    std::string getString(const std::string& key, const std::string& def) const override;
    void setString(const std::string& key, const std::string& value) override;

    bool hasKey(const std::string& key) const override;
    void deleteKey(const std::string& key) override;
    void deleteAll() override;

private:
    class Database;

    void open();
    void moveAside(const std::string& problem);

    std::filesystem::path path_;
    std::unique_ptr<Database> db_;
};

} // namespace rl
