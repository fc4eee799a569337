#pragma once
// The Bullet world behind PhysicsWorld. Every Rigidbody is one Bullet body whose shape is a
// compound of its primitive colliders; every other collider is a Bullet object of its own.
// Components register here from their enable hooks and leave from their disable hooks.
#include <memory>
#include <string>
#include <vector>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/BodyRecord.h"
#include "engine/physics/bullet/ContactEvents.h"
#include "engine/physics/bullet/PairRules.h"
#include "engine/physics/bullet/PartsOnDemand.h"

namespace rl {
class Collider;
class GameObject;
class Rigidbody;
class World;
} // namespace rl

namespace rl::physics {

class Simulation : private PartsPlacer {
public:
    Simulation();
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    const PairRules& rules() const { return rules_; }

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void rebuildCollider(Collider& collider); // its size or data changed
    void addRigidbody(Rigidbody& body);
    void removeRigidbody(Rigidbody& body);
    void refreshBody(Rigidbody& body); // mass, kinematic, gravity or constraints changed
    void refreshPartsReach(Rigidbody& body);

    void setGravity(const Vec3& gravity);
    void setLayerCollision(int a, int b, bool collide);
    void setIgnored(Collider& a, Collider& b, bool ignore);
    void colliderDestroyed(const Collider& collider); // drops its ignored pairs

    // Puts a character's capsule where its sweeps took it.
    void placeCharacter(ColliderSlot& slot, const Vec3& center);

    void syncTransforms();
    void step(float dt);

private:
    BodyRecord& addRecord(std::unique_ptr<BodyRecord> record);
    void eraseRecord(BodyRecord& record);
    void addToWorld(BodyRecord& record);
    void removeFromWorld(BodyRecord& record);
    void refilter(BodyRecord& record);
    void applyBodySettings(BodyRecord& record);

    void buildShape(ColliderSlot& slot);
    void attach(ColliderSlot& slot, std::vector<BodyRecord*>& changedBodies);
    void detach(ColliderSlot& slot, std::vector<BodyRecord*>& changedBodies);
    void reattach(const std::vector<ColliderSlot*>& slots);
    void attachStandalone(ColliderSlot& slot, Rigidbody* carrier);
    void rebuildCompound(BodyRecord& record);
    bool attachedWrongly(const ColliderSlot& slot) const;

    // What the sync reads of every record, side by side so that scanning them stays cheap.
    struct Watch {
        BodyRecord* record;
        const GameObject* owner;
        std::uint64_t version; // the owner transform's world version at the record's seenPose
        int layer;             // as last seen, to notice changes
        bool rigid;            // a Rigidbody's record, looked into at every sync; the others
                               // only when their transform moved
    };
    void followLayer(Watch& watch);
    void syncStandalone(Watch& watch, std::vector<ColliderSlot*>& rescaled);
    void syncRigid(Watch& watch, std::vector<ColliderSlot*>& rescaled);
    bool syncParts(BodyRecord& record, std::vector<ColliderSlot*>& rescaled);
    bool reshape(BodyRecord& record, std::vector<ColliderSlot*>& rescaled);
    void placeParts(BodyRecord& record) override;
    void checkReach(BodyRecord& record);
    void takeUpReach(BodyRecord& record);
    void placeEveryStep(BodyRecord& record, const std::string& why);
    void applyPendingMoves();
    void prepareBodies(float dt);
    void writeBack();

    static Rigidbody* findRigidbody(const Collider& collider);
    static Pose standalonePose(const BodyRecord& record);
    struct PlaceInBody {
        Pose pose;  // relative to the body
        Vec3 scale; // in the world, as the collider's lossy scale
    };
    static PlaceInBody placeInBody(const ColliderSlot& slot, const BodyRecord& body);
    static Pose rootPose(const BodyRecord& body);

    // Declared in teardown order: the world goes first, then what it pointed at.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    PairRules rules_;
    PairFilter filter_{rules_};
    btEmptyShape emptyShape_; // for a Rigidbody without colliders
    std::vector<std::unique_ptr<ColliderSlot>> slots_;
    uint64_t checkedHierarchy_ = ~uint64_t{0}; // the World hierarchy version last checked
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<Watch> watches_;      // by BodyRecord::index
    std::vector<BodyRecord*> rigids_; // the Rigid records, which the step visits
    std::unique_ptr<PlacingWorld> world_;
    ContactEvents events_;
};

// The world's simulation, created with its PhysicsWorld on first use.
Simulation& simulationFor(World& world);
// Null when the world has no physics (nothing to unregister from).
Simulation* existingSimulation(World& world);

} // namespace rl::physics
