/*
 * Finds named values, first among the exact names and then through prefix resolvers, and hands
 * back a get/set pair. registerCoreValues fills the shared registry with accesses that look up the
 * current World on each call instead of holding pointers, so they need a live World when called
 * but outlast any single one.
 */
#include "engine/core/ValueRegistry.h"

namespace rl {

void ValueRegistry::add(std::string name, ValueAccess access) {
    fixed_[std::move(name)] = std::move(access);
}

void ValueRegistry::addResolver(std::string prefix, Resolver resolver) {
    for (auto& [p, r] : resolvers_) {
        if (p == prefix) { // registering again replaces: registration may run once per world
            r = std::move(resolver);
            return;
        }
    }
    resolvers_.emplace_back(std::move(prefix), std::move(resolver));
}

std::optional<ValueAccess> ValueRegistry::find(std::string_view name) const {
    if (auto it = fixed_.find(name); it != fixed_.end()) return it->second;
    // Resolvers are tried in registration order; one that returns nullopt leaves the name to the
    // next whose prefix fits.
    for (const auto& [prefix, resolver] : resolvers_)
        if (name.starts_with(prefix))
            if (auto access = resolver(name)) return access;
    return std::nullopt;
}

std::vector<std::string> ValueRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : fixed_)
        out.push_back(name);
    return out;
}

void registerCoreValues() {
    values().add("time.scale", {[] { return Value(World::current().clock.timeScale); },
                                [](const Value& v) {
                                    if (!v.isNumber()) return false;
                                    World::current().clock.timeScale =
                                        static_cast<float>(v.asNumber());
                                    return true;
                                }});
    // "object.<name or path>.position": where an object is, shown or hidden.
    values().addResolver("object.", [](std::string_view name) -> std::optional<ValueAccess> {
        constexpr std::string_view suffix = ".position";
        if (!name.ends_with(suffix)) return std::nullopt;
        // 7 is the length of "object.": "object.Car/Wheel.position" has 25 characters, and 25 - 7
        // - 9 leaves the 9 of "Car/Wheel".
        const std::string path(name.substr(7, name.size() - 7 - suffix.size()));
        return ValueAccess{[path]() -> Value {
                               GameObject* o = World::current().find(path, true);
                               return o ? Value(o->transform().position()) : Value();
                           },
                           [path](const Value& v) {
                               GameObject* o = World::current().find(path, true);
                               Vec3 p;
                               // The write is refused when the object is gone or the value is not
                               // three numbers.
                               if (!o || !v.asVec3(p)) return false;
                               o->transform().setPosition(p);
                               return true;
                           }};
    });
    // The null setter makes this name read-only.
    values().add("scene.active", {[] {
                                      Scene* s = World::current().activeScene();
                                      return s ? Value(s->name()) : Value();
                                  },
                                  nullptr});
}

ValueRegistry& values() {
    // Built on the first call, so registration during static initialization finds it ready in
    // whatever order files initialize.
    static ValueRegistry registry;
    return registry;
}

} // namespace rl
