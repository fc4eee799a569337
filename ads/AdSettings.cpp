/*
 * Looks up ad identifiers in two layers: the settings store is asked first, with the current
 * world's default, or an empty text, as the fallback.
 */
#include "ads/AdSettings.h"

#include <algorithm>
#include <map>

#include "engine/core/World.h"
#include "engine/platform/Settings.h"

namespace rl::AdSettings {
namespace {
struct Defaults {
    std::map<std::string, std::string, std::less<>> values;
};
std::map<std::string, std::string, std::less<>>& defaults() {
    return World::current().services.local<Defaults>().values;
}
} // namespace

void setDefault(const std::string& key, std::string value) {
    defaults()[key] = std::move(value);
}

std::string get(const std::string& key) {
    auto it = defaults().find(key);
    return Settings::store().getString(key, it == defaults().end() ? std::string() : it->second);
}

bool isTestDeviceId(std::string_view id) {
    // The length is tested first, so an empty identifier fails; comparing with '0' and '9' keeps
    // the locale out of it.
    return id.size() == 15 &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void reset() {
    defaults().clear();
}

} // namespace rl::AdSettings
