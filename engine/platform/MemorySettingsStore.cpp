/*
 * Keeps settings in a map from key to a variant holding an int, a float or a string. Setters
 * replace both value and type, and the getters share read(), which gives the default unless the
 * stored type is exactly the one asked for. Writes and deletes report true.
 */
#include "engine/platform/MemorySettingsStore.h"

namespace rl {

template <typename T> T MemorySettingsStore::read(const std::string& key, const T& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // get_if gives null for another type, so an int 3 read as a float yields the default, not 3.0.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : def;
}

std::int32_t MemorySettingsStore::getInt(const std::string& key, std::int32_t def) const {
    return read(key, def);
}

bool MemorySettingsStore::setInt(const std::string& key, std::int32_t value) {
    values_[key] = value;
    return true;
}

float MemorySettingsStore::getFloat(const std::string& key, float def) const {
    return read(key, def);
}

bool MemorySettingsStore::setFloat(const std::string& key, float value) {
    values_[key] = value;
    return true;
}

std::string MemorySettingsStore::getString(const std::string& key, const std::string& def) const {
    return read(key, def);
}

bool MemorySettingsStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    return true;
}

bool MemorySettingsStore::hasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

std::optional<SettingKind> MemorySettingsStore::kindOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return static_cast<SettingKind>(it->second.index()); // the variant's order is the enum's
}

bool MemorySettingsStore::deleteKey(const std::string& key) {
    // Erasing a missing key does nothing and still counts as done.
    values_.erase(key);
    return true;
}

bool MemorySettingsStore::deleteAll() {
    values_.clear();
    return true;
}

} // namespace rl
