/*
 * Turns JSON into checked C++ values. Each reader tests a field's type or range before converting
 * it and leaves through fail, whose exception ends the reading at the first bad field.
 */
#include "content/JsonDocument.h"

#include "engine/platform/JsonText.h"

namespace rl {

std::optional<nlohmann::json> parseJsonDocument(const std::string& text,
                                                const std::string& fileName, std::string& error) {
    return parseJsonText<nlohmann::json>(text, fileName, error);
}

std::string JsonFieldReader::describe(NumberRange range) {
    return describeRange(range.lo, range.hi);
}

void JsonFieldReader::fail(const std::string& at, const std::string& expected) const {
    // An empty path means the document itself and is shown as "/".
    throw Error{file_ + ": at " + (at.empty() ? "/" : at) + ": " + expected};
}

const nlohmann::json& JsonFieldReader::field(const nlohmann::json& object, const std::string& at,
                                             const char* name, bool required) const {
    // Static, so the null handed back for an absent optional field outlives the call. A value that
    // is not an object contains no names, and so ends up here or in the missing field error.
    static const nlohmann::json missing;
    if (!object.contains(name)) {
        if (required) fail(at + "/" + name, std::string("missing field \"") + name + "\"");
        return missing;
    }
    // The reference points into the caller's document and lasts only as long as that does.
    return object[name];
}

std::string JsonFieldReader::text(const nlohmann::json& v, const std::string& at) const {
    if (!v.is_string()) fail(at, "expected a text");
    return v.get<std::string>();
}

int JsonFieldReader::wholeNumber(const nlohmann::json& v, const std::string& at) const {
    return wholeNumber(v, at, 0, 1'000'000);
}

int JsonFieldReader::wholeNumber(const nlohmann::json& v, const std::string& at, int lo,
                                 int hi) const {
    const auto n = wholeNumberIn(v, lo, hi);
    if (!n) fail(at, "expected a whole number " + describe({double(lo), double(hi)}));
    return static_cast<int>(*n);
}

float JsonFieldReader::number(const nlohmann::json& v, const std::string& at,
                              NumberRange range) const {
    // Tested apart from the range, so a text in a number's place gets a different message from a
    // number that is too large.
    if (!v.is_number()) fail(at, "expected a number");
    const auto n = numberIn(v, range.lo, range.hi);
    if (!n) fail(at, "expected a number " + describe(range));
    return static_cast<float>(*n);
}

} // namespace rl
