#pragma once
// One app of the catalogue. Every text comes from the downloaded file and is untrusted.
#include <string>

namespace rl {

struct AppItem {
    std::string AppTitle;
    std::string IconUrl;
    std::string Id; // the package identifier in the app store
};

} // namespace rl
