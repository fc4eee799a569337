#pragma once
// JSON that comes from outside the program: data files, scenarios, downloads. A text that cannot
// be used gives an error naming its source, the line and column and what was expected, never an
// exception; the error prints safely whatever bytes the text held. Numbers a double cannot hold
// and documents nested deeper than a limit are errors too, so no later copy or print of the
// document can run out of stack.
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace rl {

// Deeper than any file the game reads; far below what recursion over a document can take.
inline constexpr int JsonMaxDepth = 64;

// The document, or nothing with `error` set to
// "<source>: parse error at line L, column C: <what was wrong or expected>".
template <class Json>
std::optional<Json> parseJsonText(std::string_view text, const std::string& source,
                                  std::string& error, int maxDepth = JsonMaxDepth);

// `text` with each byte that is not part of well-formed UTF-8, and each control character, written
// as \xNN, so it can go into a log line or a JSON string. Long texts are cut at `limit` bytes.
std::string printableText(std::string_view text, std::size_t limit = 200);

// "from 0 to 600" as errors say it: whole numbers in full, others as short as they go.
std::string describeRange(double lo, double hi);
std::string describeRange(long long lo, long long hi);

// A JSON number that is a whole number from `lo` to `hi` (3.0 counts; 2.7 does not).
template <class Json>
std::optional<long long> wholeNumberIn(const Json& v, long long lo, long long hi) {
    if (v.is_number_unsigned()) {
        const auto n = v.template get<unsigned long long>();
        if (hi < 0 || n > static_cast<unsigned long long>(hi)) return std::nullopt;
        return static_cast<long long>(n) >= lo ? std::optional<long long>(static_cast<long long>(n))
                                               : std::nullopt;
    }
    if (v.is_number_integer()) {
        const auto n = v.template get<long long>();
        return n >= lo && n <= hi ? std::optional<long long>(n) : std::nullopt;
    }
    if (v.is_number_float()) {
        const double d = v.template get<double>();
        if (d != std::floor(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi))
            return std::nullopt;
        return static_cast<long long>(d);
    }
    return std::nullopt;
}

// A JSON number from `lo` to `hi`.
template <class Json> std::optional<double> numberIn(const Json& v, double lo, double hi) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.template get<double>();
    return d >= lo && d <= hi ? std::optional<double>(d) : std::nullopt;
}

} // namespace rl
