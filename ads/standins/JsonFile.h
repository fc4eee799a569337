#pragma once
// Reads a small JSON object from a file; used by the ad configuration and the remote
// configuration. Kept out of public headers so callers need not see the JSON library.
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

namespace rl {

// The file's top-level object, or nullopt after logging an error that names the file, the
// position and what was expected.
std::optional<nlohmann::json> readJsonObjectFile(const std::filesystem::path& file);

} // namespace rl
