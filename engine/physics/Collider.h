#pragma once
// Base of every collider component. A collider without a Rigidbody above it is static (it
// still follows its transform when moved). Box, sphere and capsule colliders on a Rigidbody's
// object or its children become parts of that body; triggers and meshes under a body move with
// it as separate shapes. Shapes scale with the transform's lossy scale.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rl {

class Rigidbody;

namespace physics {
class Simulation;
struct ColliderShape;
struct ColliderSlot;
} // namespace physics

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // The Rigidbody this collider moves with; null for a static collider or while disabled.
    Rigidbody* attachedRigidbody() const;
    // Unique for the life of the program; orders and keys collider pairs.
    std::uint64_t id() const { return id_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    // Subclasses call this after changing their size or data.
    void shapeChanged();

private:
    friend class physics::Simulation;
    friend class CharacterController;

    // The Bullet shape for the given lossy scale; null when there is nothing to collide with.
    virtual std::unique_ptr<physics::ColliderShape> buildShape(const Vec3& scale) const = 0;
    // Primitives can be parts of a body; meshes and height fields stay separate.
    virtual bool canJoinBody() const { return true; }
    virtual bool isCharacter() const { return false; }

    bool isTrigger_ = false;
    std::uint64_t id_;
    physics::ColliderSlot* slot_ = nullptr;
};

} // namespace rl
