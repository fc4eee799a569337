#pragma once
// Reading the game's data files: JSON with errors that name the file and where it went wrong.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace rl {

// The parsed document, or nothing with `error` set to "<file>: parse error at line L, column C:
// ...".
std::optional<nlohmann::json> parseJsonDocument(const std::string& text,
                                                const std::string& fileName, std::string& error);

// Reads a parsed document's fields. A wrong or missing field throws an Error whose message is
// "<file>: at <field path>: <what was expected>".
class JsonFieldReader {
public:
    struct Error {
        std::string message;
    };

    explicit JsonFieldReader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void fail(const std::string& at, const std::string& expected) const;
    // The field `name` of `object` (at path `at`); null when it is absent and not required.
    const nlohmann::json& field(const nlohmann::json& object, const std::string& at,
                                const char* name, bool required) const;
    std::string text(const nlohmann::json& v, const std::string& at) const;
    int wholeNumber(const nlohmann::json& v, const std::string& at) const;

private:
    std::string file_;
};

} // namespace rl
