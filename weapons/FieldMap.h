#pragma once
// Named fields of a component class, read and written as Values: the weapon data file sets
// weapons through it and scenarios read the weapon in the hands through it.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ValueRegistry.h"

namespace rl {

template <class C> class FieldMap {
public:
    template <class T> FieldMap& field(std::string name, T C::*member) {
        fields_[std::move(name)] = {
            [member](const C& c) { return toValue(c.*member); },
            [member](C& c, const Value& v) { return fromValue(v, c.*member); }};
        return *this;
    }

    bool has(std::string_view name) const { return fields_.find(name) != fields_.end(); }
    std::optional<Value> get(const C& c, std::string_view name) const {
        auto it = fields_.find(name);
        if (it == fields_.end()) return std::nullopt;
        return it->second.get(c);
    }
    // False for an unknown name or a value of the wrong kind.
    bool set(C& c, std::string_view name, const Value& value) const {
        auto it = fields_.find(name);
        return it != fields_.end() && it->second.set(c, value);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, entry] : fields_)
            out.push_back(name);
        return out;
    }

    // "<className>.<field>" of whatever component `instance` returns (nothing while none).
    void registerAs(const std::string& className, std::function<C*()> instance) const {
        FieldMap copy = *this;
        values().addResolver(
            className + ".",
            [className, copy, instance](std::string_view name) -> std::optional<ValueAccess> {
                const std::string field(name.substr(className.size() + 1));
                if (!copy.has(field)) return std::nullopt;
                ValueAccess access;
                access.get = [copy, instance, field]() -> Value {
                    C* c = instance();
                    return c ? *copy.get(*c, field) : Value{};
                };
                access.set = [copy, instance, field](const Value& v) {
                    C* c = instance();
                    return c && copy.set(*c, field, v);
                };
                return access;
            });
    }

private:
    struct Entry {
        std::function<Value(const C&)> get;
        std::function<bool(C&, const Value&)> set;
    };
    std::map<std::string, Entry, std::less<>> fields_;
};

} // namespace rl
