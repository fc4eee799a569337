#pragma once
// Position, rotation and scale of a GameObject, relative to its parent.
// The world pose is cached and recomputed only after a local value on the way to the root
// changed. Transforms belong to the game thread.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace rl {

class GameObject;

enum class Space { Self, World };

class alignas(64) Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) { touch(); }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Hierarchy
    Transform* parent() const { return parent_; }
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    // A child by name, or a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    Transform* root();
    bool isChildOf(const Transform& other) const;

    // Local space
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) { assign(localPosition_, p); }
    void setLocalRotation(const Quat& q) { assign(localRotation_, glm::normalize(q)); }
    void setLocalScale(const Vec3& s) { assign(localScale_, s); }
    // Both at once: what lies below is told of the change once, not twice.
    void setLocalPositionAndRotation(const Vec3& p, const Quat& q);
    // The same with a rotation that glm::normalize has already given (a rig keeps its bones'
    // turns from pose to pose): it is stored as it is.
    void setLocalPositionAndUnitRotation(const Vec3& p, const Quat& unitRotation);
    Vec3 localEulerAngles() const { return math::eulerAngles(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { assign(localRotation_, math::euler(degrees)); }

    // Grows whenever the world pose may have changed: a local value of this transform or of an
    // ancestor was set to something else, or one of them got another parent. Keep the value
    // and compare it later to skip work for what stood still. It is the newest local version on
    // the way to the root, so a change costs nothing below it and a poll walks up a few parents.
    std::uint64_t worldVersion() const {
        std::uint64_t version = localVersion_;
        for (const Transform* up = parent_; up; up = up->parent_)
            version = version < up->localVersion_ ? up->localVersion_ : version;
        return version;
    }
    // Grows only when this transform's own local values change or it gets another parent: a
    // part whose parents moved keeps its place among them.
    std::uint64_t localVersion() const { return localVersion_; }
    // The largest local version below this transform: grows whenever something under it moves
    // within it, and never for this transform's own changes or its parents'.
    std::uint64_t innerVersion() const { return innerVersion_; }

    // World space
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return math::eulerAngles(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(math::euler(degrees)); }
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * math::Forward; }
    Vec3 right() const { return rotation() * math::Right; }
    Vec3 up() const { return rotation() * math::Up; }
    void setForward(const Vec3& f) { setRotation(math::lookRotation(f)); }

    void lookAt(const Vec3& worldPoint, const Vec3& worldUp = math::Up);
    void lookAt(const Transform& target, const Vec3& worldUp = math::Up) {
        lookAt(target.position(), worldUp);
    }
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void translate(const Vec3& offset, Space space = Space::Self);

    // Local values set while one is open share one version, so a rig moving a chain of bones
    // tells the parents above of it once instead of once per bone. World poses and versions
    // must not be read while it is open: they would miss the rest of the batch.
    class Batch {
    public:
        Batch() { begin(); }
        ~Batch() { batching_ = false; }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        static void begin() {
            batching_ = true;
            batchVersion_ = ++lastVersion_;
        }
    };

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 inverseTransformPoint(const Vec3& p) const;
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
    Vec3 transformVector(const Vec3& v) const;

private:
    friend class World;
    void detachChild(Transform* child);

    // The world pose as of `version`, under `parent`.
    struct WorldPose {
        Mat4 matrix{1.0f};
        Vec3 position{0.0f};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1.0f};
        std::uint64_t version = 0;
        const Transform* parent = nullptr;
    };

    // A set to the same bits changes nothing, so things resting in place keep their version.
    template <class T> void assign(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) != 0) touch();
        field = value;
    }
    // Nothing below is told: a world version is read by walking up (see worldVersion).
    void touch() {
        localVersion_ = batching_ ? batchVersion_ : ++lastVersion_;
        for (Transform* up = parent_; up && up->innerVersion_ != localVersion_; up = up->parent_)
            up->innerVersion_ = localVersion_;
    }
    void recompute(std::uint64_t version) const;
    // The parent check also covers a parent dropped by the World without a setParent.
    const WorldPose& cached() const {
        const std::uint64_t version = worldVersion();
        if (world_.version != version || world_.parent != parent_) recompute(version);
        return world_;
    }

    // Versions come from one counter, so a change on the way to the root gives a value larger
    // than any seen before.
    inline static std::uint64_t lastVersion_ = 0;
    inline static bool batching_ = false;
    inline static std::uint64_t batchVersion_ = 0;

    // What a pose change and a version poll touch comes first and fills one cache line.
    Transform* parent_ = nullptr;
    std::uint64_t localVersion_ = 0;
    std::uint64_t innerVersion_ = 0;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    GameObject& owner_;
    std::vector<Transform*> children_;
    mutable WorldPose world_;
};

} // namespace rl
