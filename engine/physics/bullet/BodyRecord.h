#pragma once
// What the simulation keeps per Bullet object and per registered collider.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ColliderShape.h"
#include "engine/physics/bullet/PartsOnDemand.h"
#include "engine/physics/bullet/StillKinematics.h"

namespace rl {
class Collider;
class GameObject;
class Transform;
} // namespace rl

namespace rl::physics {

struct BodyRecord;

struct ColliderSlot {
    Collider* collider = nullptr;
    const Transform* transform = nullptr; // the collider's, read by every sync
    std::unique_ptr<ColliderShape> shape; // null: nothing to collide with (an empty mesh)
    BodyRecord* body = nullptr;           // the Bullet object its shape is part of
    int child = -1;                       // its index in that body's compound
    Vec3 builtScale{1.0f};
    bool shapeStale = false;       // rebuild at the next re-attach
    Pose seenPose;                 // relative to the body when part of a compound
    std::uint64_t poseVersion = 0; // its transform's world version at seenPose (compound part)
    std::size_t index = 0;         // in the simulation's list
};

enum class BodyKind {
    Static,   // a collider without a Rigidbody
    Rigid,    // a Rigidbody: a compound of its primitive colliders
    Follower, // a trigger or mesh under a Rigidbody, carried along as a kinematic object
    Character // a CharacterController's capsule, placed by its own sweeps
};

struct BodyRecord {
    BodyKind kind = BodyKind::Static;
    std::unique_ptr<btRigidBody> object;
    std::unique_ptr<PartsCompound> compound;
    PartsPlacer* placer = nullptr;        // Rigid: places its stale parts
    Rigidbody* rigidbody = nullptr;       // Rigid: its own; Follower: the one it rides on
    GameObject* owner = nullptr;          // the layer and the pose come from this object
    std::vector<ColliderSlot*> colliders; // Rigid: by compound child index; otherwise one
    bool trigger = false;
    bool inWorld = false;
    Pose seenPose; // the transform's pose when last synced or written
    // Not Rigid: what places the one collider, copied so a sync need not visit it.
    Vec3 shapeOffset{0.0f};
    Vec3 builtScale{1.0f}; // Not Rigid: the scale the shape was built at
    // Rigid: the root's scale and inner version when its parts were last placed.
    Vec3 placedScale{1.0f};
    std::uint64_t placedInnerVersion = 0;
    bool boundsOutdated = false; // Rigid: its broadphase entry wants refreshing at the next sync
    // Rigid: its declared parts reach waits for the next sync, when building it has settled,
    // to be checked against its parts; a reach they outgrew was reported once.
    bool reachUnchecked = false;
    bool reachReported = false;
    bool upright = false; // a character's capsule does not turn
    Pose writtenPose;     // the simulated pose last written to the transform
    Vec3 velocityBeforeStep{0.0f};
    StillKinematic kinematic; // a kinematic object's velocity while it stands still
    std::size_t index = 0;    // in the simulation's lists

    bool moves() const { return kind != BodyKind::Static; }
    bool isDynamic() const { return kind == BodyKind::Rigid && !rigidbody->isKinematic(); }
    // The collider a contact or hit on `childIndex` belongs to.
    ColliderSlot* colliderAt(int childIndex) const {
        if (kind != BodyKind::Rigid) return colliders.empty() ? nullptr : colliders.front();
        if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= colliders.size())
            return nullptr;
        return colliders[static_cast<std::size_t>(childIndex)];
    }
    // A dynamic body's velocity as it went into the step; the others' as they come out of it.
    Vec3 impactVelocity() const {
        return isDynamic() ? velocityBeforeStep : toVec3(object->getLinearVelocity());
    }
};

inline BodyRecord* recordOf(const btCollisionObject* object) {
    return object ? static_cast<BodyRecord*>(object->getUserPointer()) : nullptr;
}

} // namespace rl::physics
