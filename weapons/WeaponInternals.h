/*
 * Lets weapon code use optional parts without its own null checks. The helpers resolve the
 * reference first; when it is empty, the lookups return an empty reference and the setters do
 * nothing.
 */
#pragma once
// Small helpers the weapon's source files share.
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "fps/TransformRef.h"

namespace rl::weaponInternals {

// The result is also empty when the object exists but lacks the component, so callers test just
// once.
template <class T> Ref<T> componentOf(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    return o ? o->getComponent<T>() : nullptr;
}
template <class T> Ref<T> componentOf(const TransformRef& transform) {
    GameObject* o = transform.gameObject();
    return o ? o->getComponent<T>() : nullptr;
}

inline void trigger(const Ref<Animator>& animator, std::string_view name) {
    if (Animator* a = animator.get()) a->setTrigger(name);
}

inline void setRendererEnabled(const Ref<MeshRenderer>& renderer, bool on) {
    if (MeshRenderer* r = renderer.get()) r->setEnabled(on);
}

inline void setObjectActive(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->setActive(on);
}

} // namespace rl::weaponInternals
