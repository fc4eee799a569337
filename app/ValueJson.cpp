/*
 * Carries values between the registry's Value and JSON, and compares two JSON values loosely.
 * Scenario steps use it both ways: arguments come in through fromJson(), readings go out through
 * toJson(), and sameValue() decides whether a reading is what was wanted.
 */
#include "app/ValueJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace rl {
namespace {

// Float fields travel as doubles; print 0.3f as 0.3, not as its binary tail.
double shortestDecimal(double v) {
    // 0.3f arrives as 0.30000001192..., survives the trip through float unchanged, prints as "0.3"
    // and is read back as the double 0.3.
    const auto f = static_cast<float>(v);
    // A double that is no exact float, such as 0.1, keeps its full precision; NaN and infinity
    // also leave here.
    if (static_cast<double>(f) != v || !std::isfinite(f)) return v;
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, f).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

} // namespace

nlohmann::ordered_json toJson(const Value& value) {
    using J = nlohmann::ordered_json;
    return std::visit(
        [](const auto& v) -> J {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, Value::Array>) {
                J array = J::array();
                // Elements go through toJson() again, so nested arrays and the floats in them get
                // the same treatment.
                for (const Value& e : v)
                    array.push_back(toJson(e));
                return array;
            } else if constexpr (std::is_same_v<T, double>) {
                return J(shortestDecimal(v));
            } else
                return J(v);
        },
        value.data);
}

Value fromJson(const nlohmann::ordered_json& json) {
    if (json.is_boolean()) return Value(json.get<bool>());
    // Above the signed range it stays a number (as a double) instead of wrapping negative.
    if (json.is_number_unsigned() &&
        json.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return Value(json.get<double>());
    // Also true for unsigned numbers, so the large ones must be taken out above.
    if (json.is_number_integer()) return Value(json.get<int64_t>());
    if (json.is_number()) return Value(json.get<double>());
    if (json.is_string()) return Value(json.get<std::string>());
    if (json.is_array()) {
        Value::Array array;
        for (const auto& e : json)
            array.push_back(fromJson(e));
        return Value(std::move(array));
    }
    // Null ends here, and so does an object, which has no counterpart in Value.
    return Value();
}

bool sameValue(const nlohmann::ordered_json& want, const nlohmann::ordered_json& got,
               double tolerance) {
    // The tolerance is an absolute difference, and integers and fractions compare freely: 1 equals
    // 1.0.
    if (want.is_number() && got.is_number())
        return std::abs(want.get<double>() - got.get<double>()) <= tolerance;
    // Lets a wanted true match any non-zero number. It works one way only: a wanted 1 does not
    // match true.
    if (want.is_boolean() && got.is_number()) return want.get<bool>() == (got.get<double>() != 0);
    if (want.is_array() && got.is_array()) {
        if (want.size() != got.size()) return false;
        for (size_t i = 0; i < want.size(); ++i)
            if (!sameValue(want[i], got[i], tolerance)) return false;
        return true;
    }
    // Strings, nulls and objects must match exactly, and other mixes of kinds are unequal.
    return want == got;
}

} // namespace rl
