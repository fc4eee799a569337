#pragma once
// A small dynamic value: what operations called by name return and what registered values
// read and write (scenario runner, button bindings). Enums travel as integers, vectors as
// arrays of numbers.
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace rl {

struct Value {
    using Array = std::vector<Value>;
    std::variant<std::monostate, bool, int64_t, double, std::string, Array> data;

    Value() = default;
    Value(bool b) : data(b) {}
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) Value(I i)
        : data(static_cast<int64_t>(i)) {}
    template <class E>
    requires std::is_enum_v<E> Value(E e) : data(static_cast<int64_t>(e)) {}
    Value(float f) : data(static_cast<double>(f)) {}
    Value(double d) : data(d) {}
    Value(const char* s) : data(std::string(s)) {}
    Value(std::string s) : data(std::move(s)) {}
    Value(Array a) : data(std::move(a)) {}
    Value(const Vec3& v) : data(Array{v.x, v.y, v.z}) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(data); }
    bool isBool() const { return std::holds_alternative<bool>(data); }
    bool isNumber() const {
        return std::holds_alternative<int64_t>(data) || std::holds_alternative<double>(data);
    }
    bool isString() const { return std::holds_alternative<std::string>(data); }
    bool isArray() const { return std::holds_alternative<Array>(data); }

    // Lenient readers: a number reads as bool (non-zero), a bool as 0/1.
    bool asBool() const;
    int64_t asInt() const;
    double asNumber() const;
    const std::string& asString() const; // empty for non-texts
    const Array& asArray() const;        // empty for non-arrays
    bool asVec3(Vec3& out) const;

    bool operator==(const Value& other) const;
};

} // namespace rl
