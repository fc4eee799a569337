#pragma once
// Named values that scenarios, bots and tools read and write: "GlobalConstant.animalsKilled",
// "prefs.coins", "time.scale", "LevelController.remainingTimeForLevel", ... Each subsystem
// registers its own. Names are either fixed or answered by a resolver for a whole prefix.
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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

template <class T> Value toValue(const T& v) {
    return Value(v);
}

template <class T> bool fromValue(const Value& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.isBool() && !v.isNumber()) return false;
        out = v.asBool();
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        // A fraction, or a number the field cannot hold, is refused rather than cut or wrapped.
        using Whole = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                  std::type_identity<T>>::type;
        if (!v.isNumber() && !v.isBool()) return false;
        const double n = v.asNumber();
        if (n != std::floor(n) || n < static_cast<double>(std::numeric_limits<Whole>::min()) ||
            n > static_cast<double>(std::numeric_limits<Whole>::max()))
            return false;
        out = static_cast<T>(v.asInt());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.isNumber() || !(std::abs(v.asNumber()) <= std::numeric_limits<T>::max()))
            return false;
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

// The named fields of class C, read and written as Values: data files set components through
// it and scenarios read "<Class>.<field>" through it.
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

    bool has(std::string_view name) const { return find(name) != nullptr; }
    std::optional<Value> get(C& c, std::string_view name) const {
        const Entry* entry = find(name);
        if (!entry) return std::nullopt;
        return entry->get(c);
    }
    // False for an unknown or read-only name, or a value of the wrong kind.
    bool set(C& c, std::string_view name, const Value& value) const {
        const Entry* entry = find(name);
        return entry && entry->set && entry->set(c, value);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, entry] : fields_)
            out.push_back(name);
        return out;
    }

    // "<className>.<field>" of the first active component of class C.
    void registerAs(const std::string& className) const {
        registerAs(className, [] { return World::current().findObjectOfType<C>(); });
    }
    // "<className>.<field>" of whatever `instance` returns (nothing while it returns null).
    void registerAs(const std::string& className, std::function<C*()> instance) const {
        values().addResolver(className + ".",
                             [className, fields = fields_,
                              instance](std::string_view name) -> std::optional<ValueAccess> {
                                 auto it = fields.find(name.substr(className.size() + 1));
                                 if (it == fields.end()) return std::nullopt;
                                 return access(it->second, instance);
                             });
    }

private:
    struct Entry {
        std::function<Value(C&)> get;
        std::function<bool(C&, const Value&)> set; // empty: read-only
    };

    const Entry* find(std::string_view name) const {
        auto it = fields_.find(name);
        return it == fields_.end() ? nullptr : &it->second;
    }
    static ValueAccess access(const Entry& entry, const std::function<C*()>& instance) {
        ValueAccess out;
        out.get = [get = entry.get, instance]() -> Value {
            C* c = instance();
            return c ? get(*c) : Value{};
        };
        if (entry.set)
            out.set = [set = entry.set, instance](const Value& v) {
                C* c = instance();
                return c && set(*c, v);
            };
        return out;
    }

    std::map<std::string, Entry, std::less<>> fields_;
};

} // namespace rl
