#pragma once
// Reading the game's data files: JSON with errors that name the file and where it went wrong.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace rl {

// The parsed document, or nothing with `error` set to "<file>: parse error at line L, column C: ...".
std::optional<nlohmann::json> parseJsonDocument(const std::string& text, const std::string& fileName,
                                                std::string& error);

} // namespace rl
