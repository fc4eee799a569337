#pragma once
// The persistent key-value store behind saved progress and options. Reads never fail: a
// missing key, or one saved with another type, gives back the caller's default.
#include <cstdint>
#include <string>

namespace rl {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::int32_t getInt(const std::string& key, std::int32_t def) const = 0;
    virtual void setInt(const std::string& key, std::int32_t value) = 0;
    virtual float getFloat(const std::string& key, float def) const = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual std::string getString(const std::string& key, const std::string& def) const = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;

    virtual bool hasKey(const std::string& key) const = 0;
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;
};

} // namespace rl
