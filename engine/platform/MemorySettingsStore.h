#pragma once
// Settings kept in memory only: tests and runs that must not touch the disk.
#include "engine/platform/SettingsStore.h"

#include <map>
#include <variant>

namespace rl {

class MemorySettingsStore : public SettingsStore {
public:
    // `standsInForDisk`: false when it holds a run's progress because nothing can be saved.
    explicit MemorySettingsStore(bool standsInForDisk = true) : standsInForDisk_(standsInForDisk) {}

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
    bool canSave() const override { return standsInForDisk_; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    template <typename T> T read(const std::string& key, const T& def) const;

    std::map<std::string, Value, std::less<>> values_;
    bool standsInForDisk_;
};

} // namespace rl
