#pragma once
// The catalogue in memory, and how it is read from its JSON text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "promo/AppItem.h"

namespace rl {

inline constexpr const char* KEY_VERSION = "Version";
inline constexpr const char* KEY_APPLIST = "AppsList";
inline constexpr const char* KEY_ANDROID = "-Android";
inline constexpr const char* KEY_IOS = "-iOS"; // the other platform's list, never read here

struct CrossPromoDescriptor {
    std::int32_t Version = 0;
    std::int32_t AppsCount = 0; // entries of the platform's list, this app's own included
    std::vector<AppItem> Items;

    // The catalogue in `json`, or nothing (with `error` set) when the text is not JSON or
    // its list is absent or not a list. Entries whose Id is `skipId` are left out of Items;
    // an empty `skipId` keeps them all.
    static std::optional<CrossPromoDescriptor> parse(std::string_view json, std::string_view skipId,
                                                     std::string& error);
};

} // namespace rl
