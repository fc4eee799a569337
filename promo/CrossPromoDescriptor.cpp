/*
 * Turns the catalogue's JSON text into a descriptor, checking the root, the version and the list
 * in that order and stopping at the first failure with a message in `error`. Single entries are
 * treated leniently: a bad field becomes an empty text and does not reject the catalogue.
 */
#include "promo/CrossPromoDescriptor.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace rl {
namespace {

using Json = nlohmann::json;

// An absent key, or one that is not a text, gives no value.
std::string textAt(const Json& node, const char* key) {
    // A list entry can be any JSON value; a bare number, for instance, becomes an item with three
    // empty texts.
    if (!node.is_object()) return {};
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

AppItem parseItem(const Json& node) {
    return {textAt(node, "AppTitle"), textAt(node, "IconUrl"), textAt(node, "Id")};
}

bool readVersion(const Json& root, std::int32_t& version, std::string& error) {
    auto it = root.find(KEY_VERSION);
    if (it == root.end()) return true; // absent reads as 0
    // The parser stores non-negative whole numbers as unsigned, so those are compared as unsigned
    // first; a huge one read as signed could wrap and seem to fit. 2147483648 is refused, -5
    // passes through the signed branch, and 1.5 fails both.
    const bool fits = it->is_number_unsigned()
                          ? it->get<std::uint64_t>() <= INT32_MAX
                          : it->is_number_integer() && it->get<std::int64_t>() >= INT32_MIN &&
                                it->get<std::int64_t>() <= INT32_MAX;
    if (!fits) {
        error = std::string(KEY_VERSION) + " is not a 32-bit whole number";
        return false;
    }
    const auto value = it->get<std::int64_t>();
    version = static_cast<std::int32_t>(value);
    return true;
}

} // namespace

std::optional<CrossPromoDescriptor>
CrossPromoDescriptor::parse(std::string_view json, std::string_view skipId, std::string& error) {
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // tested below.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    CrossPromoDescriptor descriptor;
    if (!readVersion(root, descriptor.Version, error)) return std::nullopt;
    const std::string listKey = std::string(KEY_APPLIST) + KEY_ANDROID;
    auto list = root.find(listKey);
    if (list == root.end() || !list->is_array()) {
        error = listKey + " is not a list";
        return std::nullopt;
    }
    // Keeps the narrowing of the size to 32 bits below from overflowing.
    if (list->size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        error = listKey + " is too long";
        return std::nullopt;
    }
    // Counted before the skipping: five entries, one of them with `skipId`, give an AppsCount of 5
    // and four Items.
    descriptor.AppsCount = static_cast<std::int32_t>(list->size());
    for (const Json& node : *list) {
        AppItem item = parseItem(node);
        if (skipId.empty() || item.Id != skipId) descriptor.Items.push_back(std::move(item));
    }
    return descriptor;
}

} // namespace rl
