#include "engine/physics/bullet/PartsOnDemand.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet/BodyRecord.h"

namespace rl::physics {

bool PartsCompound::within(float distance) const {
    if (getNumChildShapes() == 0) return true;
    const btScalar margin = getMargin();
    btScalar farthest = 0.0f; // squared distance of the farthest corner of the local bounds
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar far = std::max(std::abs(m_localAabbMin[axis] - margin),
                                      std::abs(m_localAabbMax[axis] + margin));
        farthest += far * far;
    }
    return farthest <= distance * distance;
}

// Any box within `reach` of the origin, turned any way, lies within the origin +- reach.
void PartsCompound::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    if (!placesOnDemand()) {
        partsAabb(t, aabbMin, aabbMax);
        return;
    }
    const btVector3 reaches(reach, reach, reach);
    aabbMin = t.getOrigin() - reaches;
    aabbMax = t.getOrigin() + reaches;
}

void placeIfStale(BodyRecord& record) {
    if (record.compound && record.compound->stale) record.placer->placeParts(record);
}

void placeIfStale(const btCollisionObject* object) {
    if (BodyRecord* record = recordOf(object)) placeIfStale(*record);
}

namespace {

const btCollisionObject* objectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

} // namespace

// Bullet's own order, with the stale parts placed in between.
void PlacingWorld::performDiscreteCollisionDetection() {
    updateAabbs();
    computeOverlappingPairs();
    btOverlappingPairCache* pairs = m_broadphasePairCache->getOverlappingPairCache();
    const btBroadphasePairArray& found = pairs->getOverlappingPairArray();
    for (int i = 0; i < found.size(); ++i) {
        placeIfStale(objectOf(found[i].m_pProxy0));
        placeIfStale(objectOf(found[i].m_pProxy1));
    }
    if (m_dispatcher1)
        m_dispatcher1->dispatchAllCollisionPairs(pairs, getDispatchInfo(), m_dispatcher1);
}

// Bullet's own loop, with the bodies that stood still left as they are.
void PlacingWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject())
            continue;
        BodyRecord* record = recordOf(body);
        if (!record) {
            body->saveKinematicState(timeStep);
        } else if (!record->kinematic.unchanged(*body, timeStep)) {
            record->kinematic.save(*body, timeStep);
        }
    }
}

} // namespace rl::physics
