/*
 * Loads a configuration file in three steps, reading, parsing and checking for a top-level object,
 * and gives up with a logged error at the first that fails.
 */
#include "ads/standins/JsonFile.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonText.h"

namespace rl {

std::optional<nlohmann::json> readJsonObjectFile(const std::filesystem::path& file) {
    // Files works from a folder, so the path is split into its parent and the name inside it.
    const auto text = Files(file.parent_path()).readText(file.filename().string());
    if (!text) {
        Log::error(file.string() + ": cannot be read");
        return std::nullopt;
    }
    std::string error;
    auto root = parseJsonText<nlohmann::json>(*text, file.string(), error);
    if (!root) {
        Log::error(error);
        return std::nullopt;
    }
    if (root->is_object()) return root;
    Log::error(file.string() + ": at /: expected an object");
    return std::nullopt;
}

} // namespace rl
