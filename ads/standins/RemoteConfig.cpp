/*
 * Answers typed settings from a JSON object kept among the current world's services. A successful
 * fetch replaces the whole object, so a key missing from the new file goes back to the callers'
 * defaults; setting the source alone changes no value. The getters share one lookup, check the
 * stored type, and log only when the key exists with a type they cannot use.
 */
#include "ads/standins/RemoteConfig.h"

#include <limits>

#include "ads/standins/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/JsonText.h"

namespace rl::RemoteConfig {
namespace {

struct ConfigState {
    std::filesystem::path source;
    nlohmann::json values = nlohmann::json::object();
};

ConfigState& config() {
    return World::current().services.local<ConfigState>();
}

// The pointer leads into the stored object, so it must not be kept across a fetch.
const nlohmann::json* lookUp(const std::string& key) {
    auto it = config().values.find(key);
    return it == config().values.end() ? nullptr : &*it;
}

void reportWrongType(const std::string& key, const char* expected) {
    Log::warning(config().source.string() + ": at /" + key + ": " + expected +
                 "; using the default");
}

} // namespace

void setSourceFile(std::filesystem::path file) {
    config().source = std::move(file);
}
const std::filesystem::path& sourceFile() {
    return config().source;
}

bool fetch() {
    if (!AppInfo::networkReachable() || config().source.empty()) return false;
    auto root = readJsonObjectFile(config().source);
    if (!root) return false;
    config().values = std::move(*root);
    return true;
}

int getInt(const std::string& key, int defaultValue) {
    const nlohmann::json* value = lookUp(key);
    if (!value) return defaultValue;
    // A number written as 3.0 is a float in JSON terms and is refused, although its value is
    // whole.
    if (!value->is_number_float())
        if (const auto number = wholeNumberIn(*value, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()))
            return static_cast<int>(*number);
    reportWrongType(key, "expected a 32-bit whole number");
    return defaultValue;
}

bool getBool(const std::string& key, bool defaultValue) {
    const nlohmann::json* value = lookUp(key);
    if (!value) return defaultValue;
    if (value->is_boolean()) return value->get<bool>();
    reportWrongType(key, "expected true or false");
    return defaultValue;
}

} // namespace rl::RemoteConfig
