#pragma once
// The persistent key-value store behind saved progress and options. Reads never fail: a
// missing key, or one saved with another type, gives back the caller's default. A write that
// could not be saved returns false; the store keeps it, reads see it, and the next write tries
// to save it again.
#include <cstdint>
#include <optional>
#include <string>

namespace rl {

enum class SettingKind { Int, Float, String };

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::int32_t getInt(const std::string& key, std::int32_t def) const = 0;
    virtual bool setInt(const std::string& key, std::int32_t value) = 0;
    virtual float getFloat(const std::string& key, float def) const = 0;
    virtual bool setFloat(const std::string& key, float value) = 0;
    virtual std::string getString(const std::string& key, const std::string& def) const = 0;
    virtual bool setString(const std::string& key, const std::string& value) = 0;

    virtual bool hasKey(const std::string& key) const = 0;
    // The type a key was saved with; nothing for a missing key.
    virtual std::optional<SettingKind> kindOf(const std::string& key) const = 0;
    virtual bool deleteKey(const std::string& key) = 0;
    virtual bool deleteAll() = 0;

    // False while progress cannot be saved (the file is read-only or locked, or there is no data
    // folder), so a screen can say so.
    virtual bool canSave() const = 0;
};

const char* settingKindName(SettingKind kind);

} // namespace rl
