#include "content/JsonDocument.h"

namespace rl {

std::optional<nlohmann::json> parseJsonDocument(const std::string& text,
                                                const std::string& fileName, std::string& error) {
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

void JsonFieldReader::fail(const std::string& at, const std::string& expected) const {
    throw Error{file_ + ": at " + (at.empty() ? "/" : at) + ": " + expected};
}

const nlohmann::json& JsonFieldReader::field(const nlohmann::json& object, const std::string& at,
                                             const char* name, bool required) const {
    static const nlohmann::json missing;
    if (!object.contains(name)) {
        if (required) fail(at + "/" + name, std::string("missing field \"") + name + "\"");
        return missing;
    }
    return object[name];
}

std::string JsonFieldReader::text(const nlohmann::json& v, const std::string& at) const {
    if (!v.is_string()) fail(at, "expected a text");
    return v.get<std::string>();
}

int JsonFieldReader::wholeNumber(const nlohmann::json& v, const std::string& at) const {
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1'000'000)
        fail(at, "expected a whole number from 0 to 1000000");
    return v.get<int>();
}

} // namespace rl
