#pragma once
// What one running game holds beside its objects:
// - services: how a lower layer calls a higher one. The lower layer owns a small interface,
//   the game installs an implementation where it is assembled (content/Game.cpp), and the
//   lower layer finds it here (nothing installed: it does without, as its interface says);
// - per-world state: caches, stand-in networks, switches that would otherwise be statics.
//   Each is made on first use and dies with its world, so two worlds never share one.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace rl {

class Services {
public:
    Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Installs the implementation of interface I, replacing one installed before.
    template <class I> I& install(std::unique_ptr<I> implementation) {
        I& raw = *implementation;
        services_[typeid(I)] = std::make_unique<Holder<I>>(std::move(implementation));
        return raw;
    }
    template <class I, class Impl, class... Args> Impl& install(Args&&... args) {
        auto implementation = std::make_unique<Impl>(std::forward<Args>(args)...);
        Impl& raw = *implementation;
        install<I>(std::unique_ptr<I>(std::move(implementation)));
        return raw;
    }
    // The installed implementation of I, or nullptr.
    template <class I> I* find() const {
        auto it = services_.find(typeid(I));
        return it == services_.end() ? nullptr : static_cast<Holder<I>&>(*it->second).value.get();
    }
    template <class I> void uninstall() { services_.erase(typeid(I)); }

    // This world's T, default-made on first use (also through a const world: it is state the
    // world keeps, like a cache, not part of what the world is).
    template <class T> T& local() const {
        auto& slot = locals_[typeid(T)];
        if (!slot) slot = std::make_unique<Holder<T>>(std::make_unique<T>());
        return *static_cast<Holder<T>&>(*slot).value;
    }
    // This world's T if something has made it, else nullptr.
    template <class T> T* localIfMade() const {
        auto it = locals_.find(typeid(T));
        return it == locals_.end() ? nullptr : static_cast<Holder<T>&>(*it->second).value.get();
    }

    // Drops everything; the world calls it after its objects are gone.
    void clear() {
        locals_.clear();
        services_.clear();
    }

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T> struct Holder final : Slot {
        explicit Holder(std::unique_ptr<T> v) : value(std::move(v)) {}
        std::unique_ptr<T> value;
    };
    std::unordered_map<std::type_index, std::unique_ptr<Slot>> services_;
    mutable std::unordered_map<std::type_index, std::unique_ptr<Slot>> locals_;
};

} // namespace rl
