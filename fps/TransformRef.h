#pragma once
// A handle to another object's transform that reads empty once the object is destroyed.
// Transforms have no life token of their own, so the handle keeps their object's.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rl {

class TransformRef {
public:
    TransformRef() = default;
    TransformRef(std::nullptr_t) {}
    TransformRef(Transform* transform) : object_(transform ? &transform->gameObject() : nullptr) {}
    TransformRef(Transform& transform) : object_(&transform.gameObject()) {}
    TransformRef(GameObject* object) : object_(object) {}

    Transform* get() const {
        GameObject* object = object_.get();
        return object ? &object->transform() : nullptr;
    }
    Transform* operator->() const { return get(); }
    Transform& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    GameObject* gameObject() const { return object_.get(); }

    friend bool operator==(const TransformRef& a, const TransformRef& b) {
        return a.get() == b.get();
    }

private:
    Ref<GameObject> object_;
};

} // namespace rl
