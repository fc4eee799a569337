#pragma once
// Hit boxes placed only when something can reach them. A body that declares how far its parts
// can ever reach from its origin (Rigidbody::partsReach) is entered in the broadphase as the
// box round its origin +- that reach, so its entry changes only when the origin moves, and the
// sync marks its parts stale instead of placing them. Anything that would look at the parts
// themselves first has them placed:
// - queries through QueryCallbacks, for each body their filter lets through;
// - the step's contacts: after the pairs are found and before they are dispatched.
// Bullet's own sweeps in a step (continuous collision) only move convex shapes, and every
// simulated body here is a compound, so they never run.
#include <btBulletDynamicsCommon.h>

namespace rl::physics {

struct BodyRecord;

// A Rigidbody's compound of parts; with a reach, its bounds are the reach's.
class PartsCompound : public btCompoundShape {
public:
    PartsCompound(bool useTree, int parts) : btCompoundShape(useTree, parts) {}

    float reach = 0.0f; // 0: the parts are placed at every sync
    bool stale = false; // the parts may have moved since they were last placed

    bool placesOnDemand() const { return reach > 0.0f; }
    // Whether the placed parts (margins included) lie within `distance` of the origin in every
    // orientation of the body.
    bool within(float distance) const;
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
    // The bounds of the parts as last placed.
    void partsAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
        btCompoundShape::getAabb(t, aabbMin, aabbMax);
    }
};

// Places a body's stale parts.
class PartsPlacer {
public:
    virtual void placeParts(BodyRecord& record) = 0;

protected:
    ~PartsPlacer() = default;
};

// Places the parts of a stale body before anything narrower than its bounds looks at it.
void placeIfStale(BodyRecord& record);
void placeIfStale(const btCollisionObject* object);

// Places the stale bodies of every pair between finding the pairs and dispatching them; and
// does not work out again the velocity of a kinematic body that stood still (StillKinematic).
class PlacingWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void performDiscreteCollisionDetection() override;

protected:
    void saveKinematicState(btScalar timeStep) override;
};

} // namespace rl::physics
