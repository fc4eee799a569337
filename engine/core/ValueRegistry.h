#pragma once
// Named values that scenarios, bots and tools read and write: "GlobalConstant.animalsKilled",
// "prefs.coins", "time.scale", "LevelController.remainingTimeForLevel", ... Each subsystem
// registers its own. Names are either fixed or answered by a resolver for a whole prefix.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "engine/core/World.h"

namespace rl {

struct ValueAccess {
    std::function<Value()> get;
    std::function<bool(const Value&)> set; // empty: read-only
};

class ValueRegistry {
public:
    using Resolver = std::function<std::optional<ValueAccess>(std::string_view name)>;

    void add(std::string name, ValueAccess access);
    // Answers names that start with `prefix` (the prefix is passed on, the full name too).
    void addResolver(std::string prefix, Resolver resolver);
    std::optional<ValueAccess> find(std::string_view name) const;
    std::vector<std::string> names() const; // the fixed ones

private:
    std::map<std::string, ValueAccess, std::less<>> fixed_;
    std::vector<std::pair<std::string, Resolver>> resolvers_;
};

ValueRegistry& values();

// "time.scale" and "scene.active", read from the current World.
void registerCoreValues();

// ---- conversions between fields and Values ----

template <class T> Value toValue(const T& v) { return Value(v); }

template <class T> bool fromValue(const Value& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.isBool() && !v.isNumber()) return false;
        out = v.asBool();
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        if (!v.isNumber() && !v.isBool()) return false;
        out = static_cast<T>(v.asInt());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.isNumber()) return false;
        out = static_cast<T>(v.asNumber());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.isString()) return false;
        out = v.asString();
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return v.asVec3(out);
    } else {
        static_assert(sizeof(T) == 0, "no conversion from Value for this type");
    }
    return true;
}

// Access to a variable that lives as long as the program (static fields).
template <class T> ValueAccess variableAccess(T& variable) {
    return {[&variable] { return toValue(variable); },
            [&variable](const Value& v) { return fromValue(v, variable); }};
}

// "<Class>.<field>" for the fields of the first active component of class C.
template <class C> class FieldTable {
public:
    template <class T> FieldTable& field(std::string name, T C::*member) {
        fields_[std::move(name)] = {
            [member](C& c) { return toValue(c.*member); },
            [member](C& c, const Value& v) { return fromValue(v, c.*member); }};
        return *this;
    }
    // A read-only value computed from the component.
    template <class F> FieldTable& computed(std::string name, F getter) {
        fields_[std::move(name)] = {[getter](C& c) { return toValue(getter(c)); }, nullptr};
        return *this;
    }
    void registerAs(const std::string& className) {
        auto fields = fields_;
        values().addResolver(className + ".", [className, fields](std::string_view name)
                                                   -> std::optional<ValueAccess> {
            auto it = fields.find(name.substr(className.size() + 1));
            if (it == fields.end()) return std::nullopt;
            auto entry = it->second;
            auto instance = [] { return World::current().findObjectOfType<C>(); };
            ValueAccess access;
            access.get = [entry, instance]() -> Value {
                C* c = instance();
                return c ? entry.get(*c) : Value{};
            };
            if (entry.set)
                access.set = [entry, instance](const Value& v) {
                    C* c = instance();
                    return c && entry.set(*c, v);
                };
            return access;
        });
    }

private:
    struct Entry {
        std::function<Value(C&)> get;
        std::function<bool(C&, const Value&)> set;
    };
    std::map<std::string, Entry, std::less<>> fields_;
};

} // namespace rl
