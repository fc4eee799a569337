#pragma once
// The promotions' settings: catalogue addresses by component class, the store's details-page
// address, the log switch and the download time limit. The game reads them from its
// configuration into the current world; RIDGELINE_PROMO_URL, when set, replaces every
// catalogue address (to try the promotions against a local server).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace rl {

inline constexpr const char* PromoUrlVariable = "RIDGELINE_PROMO_URL";

struct PromoSettings {
    bool logOn = true;
    // The app's identifier is appended, percent-encoded.
    std::string storeDetailsPage = "https://play.google.com/store/apps/details?id=";
    float timeoutSeconds = 15.0f;
    std::map<std::string, std::string, std::less<>> catalogues; // by class name

    // The current world's (defaults until read).
    static PromoSettings& current();

    // The address for `className`: RIDGELINE_PROMO_URL when set, else the configured one.
    std::string catalogueUrl(std::string_view className) const;

    // Reads "logOn", "storeDetailsPage", "timeoutSeconds" and "catalogues" from the JSON
    // object in `file`. What is missing keeps its value; what is wrong is logged, naming the
    // file and the field, and keeps its value too.
    void read(const std::filesystem::path& file);
};

} // namespace rl
