#include "engine/platform/MemorySettingsStore.h"

namespace rl {

template <typename T> T MemorySettingsStore::read(const std::string& key, const T& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : def;
}

std::int32_t MemorySettingsStore::getInt(const std::string& key, std::int32_t def) const {
    return read(key, def);
}

void MemorySettingsStore::setInt(const std::string& key, std::int32_t value) {
    values_[key] = value;
}

float MemorySettingsStore::getFloat(const std::string& key, float def) const {
    return read(key, def);
}

void MemorySettingsStore::setFloat(const std::string& key, float value) {
    values_[key] = value;
}

std::string MemorySettingsStore::getString(const std::string& key, const std::string& def) const {
    return read(key, def);
}

void MemorySettingsStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

bool MemorySettingsStore::hasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

void MemorySettingsStore::deleteKey(const std::string& key) {
    values_.erase(key);
}

void MemorySettingsStore::deleteAll() {
    values_.clear();
}

} // namespace rl
