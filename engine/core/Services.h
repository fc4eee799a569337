#pragma once
// What one running game holds beside its objects:
// - services: how a lower layer calls a higher one. The lower layer owns a small interface,
//   the game installs an implementation where it is assembled (content/Game.cpp), and the
//   lower layer finds it here (nothing installed: it does without, as its interface says);
// - per-world state: caches, stand-in networks, switches that would otherwise be statics.
//   Each is made on first use and dies with its world, so two worlds never share one.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace rl {

namespace detail {
// A number of its own for each type asked about, handed out on first use, so that finding a
// service is an array lookup instead of hashing the type's name (the rig asks once per soldier
// per frame).
std::size_t nextServiceTypeNumber();
template <class T> std::size_t serviceTypeNumber() {
    static const std::size_t number = nextServiceTypeNumber();
    return number;
}
} // namespace detail

class Services {
public:
    Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Installs the implementation of interface I, replacing one installed before.
    template <class I> I& install(std::unique_ptr<I> implementation) {
        I& raw = *implementation;
        slotFor<I>(services_) = std::make_unique<Holder<I>>(std::move(implementation));
        return raw;
    }
    template <class I, class Impl, class... Args> Impl& install(Args&&... args) {
        auto implementation = std::make_unique<Impl>(std::forward<Args>(args)...);
        Impl& raw = *implementation;
        install<I>(std::unique_ptr<I>(std::move(implementation)));
        return raw;
    }
    // The installed implementation of I, or nullptr.
    template <class I> I* find() const { return held<I>(services_); }
    template <class I> void uninstall() {
        if (existing<I>(services_)) slotFor<I>(services_).reset();
    }

    // This world's T, default-made on first use (also through a const world: it is state the
    // world keeps, like a cache, not part of what the world is).
    template <class T> T& local() const {
        if (T* made = localIfMade<T>()) return *made;
        // Made before its slot is taken: making it may make other locals, which can move slots.
        auto holder = std::make_unique<Holder<T>>(std::make_unique<T>());
        T& value = *holder->value;
        slotFor<T>(locals_) = std::move(holder);
        return value;
    }
    // This world's T if something has made it, else nullptr.
    template <class T> T* localIfMade() const { return held<T>(locals_); }

    // Drops everything; the world calls it after its objects are gone.
    void clear() {
        Slots locals = std::move(locals_); // a dying local that asks for another finds none
        locals.clear();
        Slots services = std::move(services_);
        services.clear();
    }

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T> struct Holder final : Slot {
        explicit Holder(std::unique_ptr<T> v) : value(std::move(v)) {}
        std::unique_ptr<T> value;
    };
    // By type number; a type without a slot yet lies past the end or holds null.
    using Slots = std::vector<std::unique_ptr<Slot>>;

    template <class T> static std::unique_ptr<Slot>& slotFor(Slots& slots) {
        const std::size_t number = detail::serviceTypeNumber<T>();
        if (number >= slots.size()) slots.resize(number + 1);
        return slots[number];
    }
    template <class T> static const Slot* existing(const Slots& slots) {
        const std::size_t number = detail::serviceTypeNumber<T>();
        return number < slots.size() ? slots[number].get() : nullptr;
    }
    template <class T> static T* held(const Slots& slots) {
        const Slot* slot = existing<T>(slots);
        return slot ? static_cast<const Holder<T>&>(*slot).value.get() : nullptr;
    }

    Slots services_;
    mutable Slots locals_;
};

} // namespace rl
