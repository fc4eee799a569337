#pragma once
// Reading the game's data files: JSON with errors that name the file and where it went wrong.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace rl {

// The parsed document, or nothing with `error` set to "<file>: parse error at line L, column C:
// ...". Numbers out of a double's range and documents nested too deeply are errors too.
std::optional<nlohmann::json> parseJsonDocument(const std::string& text,
                                                const std::string& fileName, std::string& error);

// The inclusive range a number field must lie in.
struct NumberRange {
    double lo, hi;
};

// Reads a parsed document's fields. A wrong or missing field throws an Error whose message is
// "<file>: at <field path>: <what was expected>".
class JsonFieldReader {
public:
    struct Error {
        std::string message;
    };

    // Anything a float holds without fuss: larger numbers in a data file are mistakes.
    static constexpr NumberRange AnyNumber{-1e6, 1e6};

    explicit JsonFieldReader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void fail(const std::string& at, const std::string& expected) const;
    // The field `name` of `object` (at path `at`); null when it is absent and not required.
    const nlohmann::json& field(const nlohmann::json& object, const std::string& at,
                                const char* name, bool required) const;
    std::string text(const nlohmann::json& v, const std::string& at) const;
    // A whole number from 0 to 1000000, or from `lo` to `hi`.
    int wholeNumber(const nlohmann::json& v, const std::string& at) const;
    int wholeNumber(const nlohmann::json& v, const std::string& at, int lo, int hi) const;
    // A number within `range`, which also keeps it finite for a float.
    float number(const nlohmann::json& v, const std::string& at,
                 NumberRange range = AnyNumber) const;

    // "from 0 to 3600", as the errors say it.
    static std::string describe(NumberRange range);

private:
    std::string file_;
};

} // namespace rl
