#pragma once
// A named object in a scene: tag, layer, active flag, one Transform and its components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace rl {

class Scene;
class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0; // 0..31

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }
    Scene* scene() const { return scene_; }
    // "Root/Child/Name" up the hierarchy.
    std::string path() const;
    bool compareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const {
        return activeStamp_ == activationVersion_ ? activeCached_ : refreshActiveInHierarchy();
    }
    void setActive(bool active);

    template <class T, class... Args> T* addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attach(std::move(component), frameHooksOf<T>());
        return raw;
    }
    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the operation `name` on every component of this object that exposes it.
    // Returns how many received it.
    int sendMessage(std::string_view name, const Value& argument = {});
    // The same on this object and all its descendants.
    int broadcastMessage(std::string_view name, const Value& argument = {});

private:
    friend class World;
    friend class Transform;

    void attach(std::unique_ptr<Component> component, unsigned frameHooks);
    bool refreshActiveInHierarchy() const;
    // Bumped whenever any object's active flag or parent changes: cached activeInHierarchy
    // answers from an older version are stale.
    static void activationChanged() { ++activationVersion_; }
    inline static std::uint64_t activationVersion_ = 1; // objects start at 0: nothing cached
    void propagateActivation(bool nowActive);
    void onParentChanged(bool wasActiveInHierarchy);
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().collectInChildren(out, includeInactive);
    }

    World& world_;
    Transform transform_;
    Scene* scene_ = nullptr;
    bool active_ = true;
    // activeInHierarchy as of the activation version activeStamp_.
    mutable std::uint64_t activeStamp_ = 0;
    mutable bool activeCached_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace rl
