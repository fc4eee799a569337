/*
 * Keeps a tree of local poses and derives world poses from it on demand. Setters store local
 * values and raise a version; readers go through cached(), which recomputes when the newest
 * version up to the root, or the parent, differs from the stored one. World-space setters first
 * convert into the parent's space, so they read the parent's pose too.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace rl {

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name != first) continue;
        if (slash == std::string_view::npos) return c;
        // Siblings may share a name: for "a/b", if the first "a" has no "b", the search goes on to
        // the next "a".
        if (Transform* found = c->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

// A transform counts as its own child here, which lets setParent refuse to hang one under itself.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::detachChild(Transform* c) {
    children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
    // Runs while parent_ still names the old parent, so the inner versions of the old ancestors
    // grow.
    c->touch(); // its parent is about to change
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->isChildOf(*this)) return; // no cycles
    // Active state and world pose depend on the old ancestors, so they are read before the links
    // change.
    const bool wasActive = gameObject().activeInHierarchy();
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) parent_->detachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    GameObject::activationChanged();
    // This second touch reaches the new ancestors, and counts as a change even when the local
    // values stay the same.
    touch();
    if (worldPositionStays) {
        setPositionAndRotation(worldPos, worldRot);
        // Undoes the parent's scale per axis: world scale 6 under a parent scale of 2 gives local
        // 3. An axis the parent flattens to 0 has no quotient and becomes 0.
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        Vec3 scale;
        for (int i = 0; i < 3; ++i)
            scale[i] = parentScale[i] == 0.0f ? 0.0f : worldScale[i] / parentScale[i];
        setLocalScale(scale);
    }
    gameObject().world().hierarchyChanged();
    gameObject().onParentChanged(wasActive);
}

// ---- the cached world pose ----

// The same products, in the same order, as composing the hierarchy afresh.
void Transform::recompute(std::uint64_t version) const {
    const Mat4 local = math::trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Recurses towards the root, refreshing each stale ancestor before its pose is used.
        const WorldPose& up = parent_->cached();
        world_.matrix = up.matrix * local;
        world_.position = Vec3(up.matrix * Vec4(localPosition_, 1.0f));
        world_.rotation = up.rotation * localRotation_;
        // Multiplied per axis without regard to rotation, so under a rotated child of an unevenly
        // scaled parent it only approximates what the matrix does.
        world_.scale = up.scale * localScale_;
    } else {
        world_.matrix = local;
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    world_.version = version;
    world_.parent = parent_;
}

Mat4 Transform::localToWorld() const {
    return cached().matrix;
}

Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

Vec3 Transform::position() const {
    return cached().position;
}

Quat Transform::rotation() const {
    return cached().rotation;
}

Vec3 Transform::lossyScale() const {
    return cached().scale;
}

void Transform::setLocalPositionAndRotation(const Vec3& p, const Quat& q) {
    setLocalPositionAndUnitRotation(p, glm::normalize(q));
}

void Transform::setLocalPositionAndUnitRotation(const Vec3& p, const Quat& unitRotation) {
    const bool changed = std::memcmp(&localPosition_, &p, sizeof(Vec3)) != 0 ||
                         std::memcmp(&localRotation_, &unitRotation, sizeof(Quat)) != 0;
    localPosition_ = p;
    localRotation_ = unitRotation;
    if (changed) touch();
}

void Transform::setPosition(const Vec3& p) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q) {
    // Under a parent turned 90 degrees about an axis, a world turn of 120 about the same axis is
    // stored as 30.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    const Vec3 dir = worldPoint - position();
    // A target this close gives no usable direction, so the rotation stays as it was.
    if (glm::length(dir) < math::Epsilon) return;
    setRotation(math::lookRotation(dir, worldUp));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
    const Quat q = math::euler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
    const Quat q = math::angleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::translate(const Vec3& offset, Space space) {
    // The offset is rotated but not scaled, so 3 units along its own forward axis are 3 world
    // units at any scale.
    setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

Vec3 Transform::transformPoint(const Vec3& p) const {
    return Vec3(localToWorld() * Vec4(p, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& p) const {
    return Vec3(worldToLocal() * Vec4(p, 1.0f));
}

Vec3 Transform::transformVector(const Vec3& v) const {
    // A fourth component of 0 leaves out the translation but keeps scale, unlike
    // transformDirection, which only rotates.
    return Vec3(localToWorld() * Vec4(v, 0.0f));
}

} // namespace rl
