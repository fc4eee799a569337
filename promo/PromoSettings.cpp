/*
 * Loads the promotion settings from a JSON file and finds the catalogue address for a component
 * class. read() parses the whole text first and then takes each field separately, so one bad field
 * does not stop the others.
 */
#include "promo/PromoSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace rl {
namespace {

using Json = nlohmann::json;

// Refers to the parsed JSON without owning it, so it must not outlive that object.
class FieldReader {
public:
    FieldReader(const Json& root, std::string file) : root_(root), file_(std::move(file)) {}

    // The field, or null (logged when present but of another kind).
    const Json* find(const char* key, bool (Json::*is)() const noexcept,
                     const char* expected) const {
        auto it = root_.find(key);
        if (it == root_.end()) return nullptr;
        // The caller passes the type test as a member function, such as is_string, and it is
        // called on the field found.
        if (((*it).*is)()) return &*it;
        Log::error(file_ + ": at /" + key + ": expected " + expected);
        return nullptr;
    }
    void wrongEntry(const std::string& at, const char* expected) const {
        Log::error(file_ + ": at /" + at + ": expected " + expected);
    }

private:
    const Json& root_;
    std::string file_;
};

} // namespace

PromoSettings& PromoSettings::current() {
    return World::current().services.local<PromoSettings>();
}

std::string PromoSettings::catalogueUrl(std::string_view className) const {
    // A variable that is set but empty is ignored. Otherwise it also serves classes with no
    // configured address.
    if (const char* address = std::getenv(PromoUrlVariable); address && *address) return address;
    auto it = catalogues.find(className);
    return it == catalogues.end() ? std::string() : it->second;
}

void PromoSettings::read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::error("Could not read " + file.string());
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next test catches.
    const Json root = Json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::error(file.string() + ": expected a JSON object");
        return;
    }
    const FieldReader fields(root, file.string());
    if (auto* v = fields.find("logOn", &Json::is_boolean, "true or false")) logOn = v->get<bool>();
    if (auto* v = fields.find("storeDetailsPage", &Json::is_string, "a text"))
        storeDetailsPage = v->get<std::string>();
    if (auto* v = fields.find("timeoutSeconds", &Json::is_number, "a number"))
        timeoutSeconds = v->get<float>();
    // Entries are merged into the map: classes the file does not name keep their address, and so
    // does a class whose entry is not a text.
    if (auto* v = fields.find("catalogues", &Json::is_object, "an object"))
        for (const auto& [name, address] : v->items()) {
            if (address.is_string())
                catalogues[name] = address.get<std::string>();
            else
                fields.wrongEntry("catalogues/" + name, "a text");
        }
}

} // namespace rl
