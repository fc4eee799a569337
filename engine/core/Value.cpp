/*
 * Reads the variant behind a Value leniently: each reader tries the kinds it can convert and
 * otherwise gives a neutral result, such as 0 or an empty text. A caller that must tell a real 0
 * from a mismatch tests the kind first.
 */
#include "engine/core/Value.h"

#include <cmath>

namespace rl {

bool Value::asBool() const {
    if (auto b = std::get_if<bool>(&data)) return *b;
    if (isNumber()) return asNumber() != 0.0;
    return false;
}

int64_t Value::asInt() const {
    if (auto i = std::get_if<int64_t>(&data)) return *i;
    // Rounds halves away from zero: 2.5 reads as 3 and -2.5 as -3.
    if (auto d = std::get_if<double>(&data)) return static_cast<int64_t>(std::llround(*d));
    if (auto b = std::get_if<bool>(&data)) return *b ? 1 : 0;
    return 0;
}

double Value::asNumber() const {
    if (auto d = std::get_if<double>(&data)) return *d;
    if (auto i = std::get_if<int64_t>(&data)) return static_cast<double>(*i);
    if (auto b = std::get_if<bool>(&data)) return *b ? 1.0 : 0.0;
    return 0.0;
}

const std::string& Value::asString() const {
    static const std::string empty;
    auto s = std::get_if<std::string>(&data);
    return s ? *s : empty;
}

const Value::Array& Value::asArray() const {
    static const Array empty;
    auto a = std::get_if<Array>(&data);
    return a ? *a : empty;
}

bool Value::asVec3(Vec3& out) const {
    const Array& a = asArray();
    // A non-array reads as the empty array, so this test refuses it too.
    if (a.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!a[i].isNumber()) return false;
        out[i] = static_cast<float>(a[i].asNumber());
    }
    return true;
}

bool Value::operator==(const Value& other) const {
    // Integer 2 equals 2.0, but true differs from 1, since a bool is no number here.
    if (isNumber() && other.isNumber()) return asNumber() == other.asNumber();
    return data == other.data;
}

} // namespace rl
