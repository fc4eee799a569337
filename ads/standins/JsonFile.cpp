#include "ads/standins/JsonFile.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace rl {

std::optional<nlohmann::json> readJsonObjectFile(const std::filesystem::path& file) {
    const auto text = Files(file.parent_path()).readText(file.filename().string());
    if (!text) {
        Log::error(file.string() + ": cannot be read");
        return std::nullopt;
    }
    try {
        nlohmann::json root = nlohmann::json::parse(*text);
        if (root.is_object()) return root;
        Log::error(file.string() + ": at /: expected an object");
    } catch (const nlohmann::json::parse_error& e) {
        // The library's message carries the byte position and what it expected there.
        const std::string what = e.what();
        const size_t detail = what.find("parse error");
        Log::error(file.string() + ": " +
                   (detail == std::string::npos ? what : what.substr(detail)));
    }
    return std::nullopt;
}

} // namespace rl
