#pragma once
// Weak handles. Every GameObject and Component owns a life token; a Ref reads empty once its
// target has been destroyed (at the end of the frame it was destroyed in).
#include <memory>
#include <type_traits>

namespace rl {

class Object;

struct LifeToken {
    Object* target;
};

class Object {
public:
    Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
    virtual ~Object() { token_->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    // True from the moment destroy() was called on it (the object still lives until frame end).
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class World;
    friend class GameObject;
    friend class Component;
    std::shared_ptr<LifeToken> token_;
    bool destroyRequested_ = false;
    bool doomed_ = false; // being destroyed now: no more callbacks, freed at once
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = static_cast<const Object*>(target)->lifeToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return token_ && token_->target ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Starts loading what get() reads, for a loop over many refs that lie apart in memory.
    void prefetch() const { __builtin_prefetch(token_.get()); }
    void reset() {
        token_.reset();
        ptr_ = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

} // namespace rl
