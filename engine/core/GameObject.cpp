/*
 * Carries activation and messages through an object, its components and its child objects. A
 * change of active flag or parent is compared as activeInHierarchy before and after, and only a
 * real difference runs the component callbacks, parent before children. Callbacks can change the
 * hierarchy under the loops, so these walk copies of the lists and check state again after user
 * code has run.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace rl {

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(world), transform_(*this) {}

GameObject::~GameObject() = default;

std::string GameObject::path() const {
    std::string p = name;
    // Built from the leaf upwards: "C", then "B/C", then "A/B/C".
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        p = t->gameObject().name + "/" + p;
    return p;
}

// The parent's answer is cached too, so a whole hierarchy is walked once per change.
bool GameObject::refreshActiveInHierarchy() const {
    const Transform* parent = transform_.parent();
    activeCached_ = active_ && (!parent || parent->gameObject().activeInHierarchy());
    activeStamp_ = activationVersion_;
    return activeCached_;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    const bool before = activeInHierarchy();
    active_ = active;
    // Must come between the flag change and the second query, which would otherwise return the
    // cached old answer. Under an inactive parent both queries give false and no callback runs.
    activationChanged();
    const bool after = activeInHierarchy();
    if (before != after) propagateActivation(after);
}

void GameObject::propagateActivation(bool nowActive) {
    std::vector<Component*> snapshot;
    for (const auto& c : components_)
        snapshot.push_back(c.get());
    for (Component* c : snapshot) {
        if (c->doomed_) continue;
        if (nowActive) {
            if (!c->created_) {
                c->created_ = true;
                c->onCreate();
            }
            // Asked again here because onCreate may have switched the object off or enabled the
            // component already.
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) c->callOnEnable();
        } else {
            if (c->enabledCalled_) {
                // Cleared before the callback, so a nested deactivation cannot call onDisable
                // twice.
                c->enabledCalled_ = false;
                c->onDisable();
            }
            c->stopAllSequences();
        }
    }
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children)
        if (child->gameObject().active_) child->gameObject().propagateActivation(nowActive);
}

void GameObject::attach(std::unique_ptr<Component> component, unsigned frameHooks) {
    Component* raw = component.get();
    // The back pointers are set before registration and onCreate, so that the component can reach
    // its object and world from there.
    raw->owner_ = this;
    raw->transform_ = &transform_;
    raw->world_ = &world_;
    components_.push_back(std::move(component));
    world_.registerComponent(raw, frameHooks);
    if (!activeInHierarchy()) return; // created on first activation
    raw->created_ = true;
    raw->onCreate();
    if (raw->enabled_ && !raw->enabledCalled_ && !raw->doomed_ && activeInHierarchy())
        raw->callOnEnable();
}

void GameObject::onParentChanged(bool wasActiveInHierarchy) {
    if (Transform* parent = transform_.parent()) {
        Scene* parentScene = parent->gameObject().scene_;
        if (parentScene && parentScene != scene_) world_.moveToScene(this, *parentScene);
    }
    const bool now = activeInHierarchy();
    if (now != wasActiveInHierarchy) propagateActivation(now);
}

int GameObject::sendMessage(std::string_view operation, const Value& argument) {
    // An operation may destroy a later receiver; its Ref then gives null and it is neither called
    // nor counted.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : components_)
        if (c->hasOperation(operation)) receivers.emplace_back(c.get());
    int count = 0;
    for (auto& r : receivers)
        if (Component* c = r.get(); c && c->call(operation, argument)) ++count;
    return count;
}

int GameObject::broadcastMessage(std::string_view operation, const Value& argument) {
    int count = sendMessage(operation, argument);
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children)
        count += child->gameObject().broadcastMessage(operation, argument);
    return count;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

} // namespace rl
