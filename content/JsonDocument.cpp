#include "content/JsonDocument.h"

namespace rl {

std::optional<nlohmann::json> parseJsonDocument(const std::string& text, const std::string& fileName,
                                                std::string& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The library's message carries the line and column after its own prefix.
        const std::string what = e.what();
        const size_t detail = what.find("parse error");
        error = fileName + ": " + (detail == std::string::npos ? what : what.substr(detail));
        return std::nullopt;
    }
}

} // namespace rl
