#include "engine/physics/bullet/Simulation.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace rl::physics {
namespace {

constexpr float DefaultGravity = -9.81f;
// Bullet's defaults (0.8 m/s, 1 rad/s) put slowly rolling things to sleep.
constexpr float SleepLinear = 0.1f;
constexpr float SleepAngular = 0.1f;
// The share of a body's thinnest half extent its continuous-collision sphere covers.
constexpr float CcdSphereShare = 0.9f;

btVector3 freeAxes(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return {hasConstraint(set, x) ? 0.0f : 1.0f, hasConstraint(set, y) ? 0.0f : 1.0f,
            hasConstraint(set, z) ? 0.0f : 1.0f};
}

void addUnique(std::vector<BodyRecord*>& list, BodyRecord* record) {
    if (std::find(list.begin(), list.end(), record) == list.end()) list.push_back(record);
}

void checkLayer(const GameObject& object) {
    if (isValidLayer(object.layer)) return;
    Log::error("Physics: \"" + object.path() + "\" is on layer " + std::to_string(object.layer) +
               "; layers are 0..31");
}

// Up to this many parts a body's queries just test each part, and moving a part costs no tree
// update: an animated character's hit boxes move every frame.
constexpr int SmallCompound = 16;

void makeKinematic(btRigidBody& body) {
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.forceActivationState(DISABLE_DEACTIVATION);
}

} // namespace

Simulation::Simulation()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<PlacingWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                            configuration_.get())) {
    world_->setGravity(btVector3(0.0f, DefaultGravity, 0.0f));
    world_->setForceUpdateAllAabbs(false); // static things update their bounds when they move
    // Bounds that move stretch ahead by their half size, so animated hit boxes seldom leave
    // them and the broadphase looks for new pairs far less often. Pairs only gate the exact
    // narrowphase, so contacts stay the same.
    broadphase_->setVelocityPrediction(1.0f);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
}

Simulation::~Simulation() {
    for (auto& slot : slots_)
        slot->collider->slot_ = nullptr;
    for (auto& body : bodies_) {
        removeFromWorld(*body);
        if (body->kind == BodyKind::Rigid) body->rigidbody->record_ = nullptr;
    }
}

// ---- records ----

BodyRecord& Simulation::addRecord(std::unique_ptr<BodyRecord> record) {
    record->index = bodies_.size();
    record->object->setUserPointer(record.get());
    watches_.push_back(
        {record.get(), record->owner, 0, record->owner->layer, record->kind == BodyKind::Rigid});
    if (record->kind == BodyKind::Rigid) rigids_.push_back(record.get());
    bodies_.push_back(std::move(record));
    return *bodies_.back();
}

void Simulation::eraseRecord(BodyRecord& record) {
    removeFromWorld(record);
    if (record.kind == BodyKind::Rigid) std::erase(rigids_, &record);
    const std::size_t i = record.index;
    std::swap(bodies_[i], bodies_.back());
    std::swap(watches_[i], watches_.back());
    bodies_[i]->index = i;
    bodies_.pop_back();
    watches_.pop_back();
}

void Simulation::addToWorld(BodyRecord& record) {
    if (record.inWorld) return;
    // Two solids that nothing simulates (static, carried or kinematic) never need contacts:
    // the group test turns such pairs down, many hit boxes rubbing each other, before PairFilter
    // reads their records. Every other pair passes it, and PairFilter decides.
    const bool inert = !record.isDynamic() && !record.trigger;
    world_->addRigidBody(record.object.get(),
                         inert ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter,
                         inert ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter
                               : btBroadphaseProxy::AllFilter);
    record.inWorld = true;
}

void Simulation::removeFromWorld(BodyRecord& record) {
    if (!record.inWorld) return;
    world_->removeRigidBody(record.object.get());
    record.inWorld = false;
}

// Bullet caches pairs; adding the object again asks the filter afresh.
void Simulation::refilter(BodyRecord& record) {
    if (!record.inWorld) return;
    removeFromWorld(record);
    addToWorld(record);
}

void Simulation::applyBodySettings(BodyRecord& record) {
    btRigidBody& body = *record.object;
    const Rigidbody& rb = *record.rigidbody;
    if (rb.isKinematic()) {
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        makeKinematic(body);
    } else {
        btVector3 inertia = btVector3(1.0f, 1.0f, 1.0f) * rb.mass();
        if (record.compound) record.compound->calculateLocalInertia(rb.mass(), inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(rb.mass(), inertia);
        if (body.getActivationState() == DISABLE_DEACTIVATION)
            body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    // Gravity after the mass: Bullet stores it as a force.
    if (rb.useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world_->getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    const RigidbodyConstraints c = rb.constraints();
    body.setLinearFactor(freeAxes(c, RigidbodyConstraints::FreezePositionX,
                                  RigidbodyConstraints::FreezePositionY,
                                  RigidbodyConstraints::FreezePositionZ));
    body.setAngularFactor(freeAxes(c, RigidbodyConstraints::FreezeRotationX,
                                   RigidbodyConstraints::FreezeRotationY,
                                   RigidbodyConstraints::FreezeRotationZ));
    // Frozen axes stop at once, not just stop accelerating.
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    body.updateInertiaTensor();

    // Fast small things (grenades) would tunnel through thin walls and terrain otherwise.
    float ccdRadius = 0.0f;
    if (record.compound && !rb.isKinematic()) {
        placeIfStale(record);
        btVector3 lo, hi;
        record.compound->partsAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        ccdRadius = std::min({half.x(), half.y(), half.z()});
    }
    body.setCcdMotionThreshold(ccdRadius);
    body.setCcdSweptSphereRadius(ccdRadius * CcdSphereShare);
}

// ---- colliders ----

void Simulation::addCollider(Collider& collider) {
    if (collider.slot_) return;
    auto owned = std::make_unique<ColliderSlot>();
    ColliderSlot& slot = *owned;
    slot.collider = &collider;
    slot.transform = &collider.transform();
    slot.index = slots_.size();
    collider.slot_ = &slot;
    slots_.push_back(std::move(owned));
    checkLayer(collider.gameObject());
    slot.shapeStale = true;
    reattach({&slot});
}

void Simulation::removeCollider(Collider& collider) {
    ColliderSlot* slot = collider.slot_;
    if (!slot) return;
    std::vector<BodyRecord*> changed;
    detach(*slot, changed);
    for (BodyRecord* body : changed)
        rebuildCompound(*body);
    collider.slot_ = nullptr;
    const std::size_t i = slot->index;
    std::swap(slots_[i], slots_.back());
    slots_[i]->index = i;
    slots_.pop_back();
    // Last: exit hooks run from here and may register or remove more.
    events_.forget(collider);
}

void Simulation::rebuildCollider(Collider& collider) {
    if (ColliderSlot* slot = collider.slot_) {
        slot->shapeStale = true;
        reattach({slot});
    }
}

void Simulation::buildShape(ColliderSlot& slot) {
    slot.builtScale = slot.collider->transform().lossyScale();
    slot.shape = slot.collider->buildShape(slot.builtScale);
    slot.shapeStale = false;
}

void Simulation::attach(ColliderSlot& slot, std::vector<BodyRecord*>& changedBodies) {
    if (!slot.shape || !slot.shape->get()) return;
    const Collider& collider = *slot.collider;
    Rigidbody* carrier = collider.isCharacter() ? nullptr : findRigidbody(collider);
    if (carrier && collider.canJoinBody() && !collider.isTrigger()) {
        BodyRecord& body = *carrier->record_;
        body.colliders.push_back(&slot);
        slot.body = &body;
        addUnique(changedBodies, &body);
        return;
    }
    attachStandalone(slot, carrier);
}

void Simulation::attachStandalone(ColliderSlot& slot, Rigidbody* carrier) {
    Collider& collider = *slot.collider;
    auto record = std::make_unique<BodyRecord>();
    record->kind = collider.isCharacter() ? BodyKind::Character
                   : carrier              ? BodyKind::Follower
                                          : BodyKind::Static;
    record->rigidbody = carrier;
    record->owner = &collider.gameObject();
    record->colliders = {&slot};
    record->trigger = collider.isTrigger();
    record->shapeOffset = slot.shape->offset;
    record->builtScale = slot.builtScale;
    record->upright = collider.isCharacter();
    record->seenPose = standalonePose(*record);

    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, slot.shape->get());
    info.m_startWorldTransform = toBt(record->seenPose);
    record->object = std::make_unique<btRigidBody>(info);
    if (record->trigger)
        record->object->setCollisionFlags(record->object->getCollisionFlags() |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (record->moves()) makeKinematic(*record->object);

    slot.body = &addRecord(std::move(record));
    slot.child = -1;
    addToWorld(*slot.body);
}

void Simulation::detach(ColliderSlot& slot, std::vector<BodyRecord*>& changedBodies) {
    BodyRecord* body = slot.body;
    if (!body) return;
    slot.body = nullptr;
    slot.child = -1;
    if (body->kind == BodyKind::Rigid) {
        std::erase(body->colliders, &slot);
        addUnique(changedBodies, body);
    } else {
        eraseRecord(*body);
    }
}

void Simulation::reattach(const std::vector<ColliderSlot*>& slots) {
    std::vector<BodyRecord*> changed;
    std::vector<std::unique_ptr<ColliderShape>> retired; // compounds may still point at them
    for (ColliderSlot* slot : slots)
        detach(*slot, changed);
    for (ColliderSlot* slot : slots) {
        if (slot->shapeStale) {
            retired.push_back(std::move(slot->shape));
            buildShape(*slot);
        }
        if (slot->collider->isActiveAndEnabled()) attach(*slot, changed);
    }
    for (BodyRecord* body : changed)
        rebuildCompound(*body);
}

void Simulation::rebuildCompound(BodyRecord& record) {
    removeFromWorld(record);
    std::unique_ptr<PartsCompound> compound;
    if (!record.colliders.empty()) {
        record.placedScale = record.owner->transform().lossyScale();
        record.placedInnerVersion = record.owner->transform().innerVersion();
        const int parts = static_cast<int>(record.colliders.size());
        compound = std::make_unique<PartsCompound>(parts > SmallCompound, parts);
        for (std::size_t i = 0; i < record.colliders.size(); ++i) {
            ColliderSlot& part = *record.colliders[i];
            part.child = static_cast<int>(i);
            part.seenPose = placeInBody(part, record).pose;
            compound->addChildShape(toBt(part.seenPose), part.shape->get());
        }
    }
    btCollisionShape* shape =
        compound ? static_cast<btCollisionShape*>(compound.get()) : &emptyShape_;
    record.object->setCollisionShape(shape);
    record.compound = std::move(compound);
    // Placed every step until the next sync takes up the reach.
    record.reachUnchecked = record.compound && record.rigidbody->partsReach() > 0.0f;
    applyBodySettings(record);
    addToWorld(record);
}

bool Simulation::attachedWrongly(const ColliderSlot& slot) const {
    const Collider& collider = *slot.collider;
    if (!slot.body) return slot.shape && slot.shape->get() && collider.isActiveAndEnabled();
    const Rigidbody* wanted = collider.isCharacter() ? nullptr : findRigidbody(collider);
    return wanted != slot.body->rigidbody;
}

Rigidbody* Simulation::findRigidbody(const Collider& collider) {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->record_) return rb;
    return nullptr;
}

// ---- rigid bodies ----

void Simulation::addRigidbody(Rigidbody& rb) {
    if (rb.record_) return;
    checkLayer(rb.gameObject());
    auto record = std::make_unique<BodyRecord>();
    record->kind = BodyKind::Rigid;
    record->rigidbody = &rb;
    record->owner = &rb.gameObject();
    record->placer = this;
    record->seenPose = rootPose(*record);
    record->writtenPose = record->seenPose;

    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, &emptyShape_);
    info.m_startWorldTransform = toBt(record->seenPose);
    record->object = std::make_unique<btRigidBody>(info);
    record->object->setSleepingThresholds(SleepLinear, SleepAngular);
    record->object->setLinearVelocity(toBt(rb.velocity_));
    record->object->setAngularVelocity(toBt(rb.angularVelocity_));
    BodyRecord& body = addRecord(std::move(record));
    rb.record_ = &body;

    // Take over the colliders below that were static or rode on a body further up.
    std::vector<ColliderSlot*> adopted;
    for (Collider* collider : rb.gameObject().getComponentsInChildren<Collider>(true))
        if (collider->slot_ && attachedWrongly(*collider->slot_))
            adopted.push_back(collider->slot_);
    reattach(adopted);
    if (!body.inWorld) rebuildCompound(body);
}

void Simulation::removeRigidbody(Rigidbody& rb) {
    BodyRecord* body = rb.record_;
    if (!body) return;
    rb.velocity_ = toVec3(body->object->getLinearVelocity());
    rb.angularVelocity_ = toVec3(body->object->getAngularVelocity());
    rb.record_ = nullptr;

    std::vector<ColliderSlot*> riders;
    for (ColliderSlot* part : body->colliders) {
        part->body = nullptr;
        part->child = -1;
        riders.push_back(part);
    }
    body->colliders.clear();
    for (auto& slot : slots_)
        if (slot->body && slot->body->kind == BodyKind::Follower && slot->body->rigidbody == &rb)
            riders.push_back(slot.get());
    eraseRecord(*body);
    reattach(riders);
}

// Going back to placing every step places what is stale now, while no query is running.
void Simulation::refreshPartsReach(Rigidbody& rb) {
    BodyRecord* body = rb.record_;
    if (!body || !body->compound) return;
    placeIfStale(*body);
    body->compound->reach = 0.0f;
    body->boundsOutdated = true;
    body->reachReported = false;
    body->reachUnchecked = rb.partsReach() > 0.0f;
}

void Simulation::refreshBody(Rigidbody& rb) {
    BodyRecord* body = rb.record_;
    if (!body) return;
    removeFromWorld(*body);
    applyBodySettings(*body);
    addToWorld(*body);
}

// Bullet's own setGravity skips sleeping bodies; they would wake up falling the old way.
void Simulation::setGravity(const Vec3& gravity) {
    world_->setGravity(toBt(gravity));
    for (auto& body : bodies_) {
        if (!body->isDynamic() || !body->rigidbody->useGravity()) continue;
        body->object->setGravity(toBt(gravity));
        body->object->activate(true);
    }
}

// ---- pair rules ----

void Simulation::setLayerCollision(int a, int b, bool collide) {
    rules_.layers.set(a, b, collide);
    for (auto& body : bodies_)
        refilter(*body);
}

void Simulation::setIgnored(Collider& a, Collider& b, bool ignore) {
    rules_.setIgnored(a.id(), b.id(), ignore);
    BodyRecord* bodyA = a.slot_ ? a.slot_->body : nullptr;
    BodyRecord* bodyB = b.slot_ ? b.slot_->body : nullptr;
    if (bodyA) refilter(*bodyA);
    if (bodyB && bodyB != bodyA) refilter(*bodyB);
}

void Simulation::colliderDestroyed(const Collider& collider) {
    rules_.forget(collider.id());
}

// ---- poses ----

Pose Simulation::standalonePose(const BodyRecord& record) {
    const Transform& t = record.owner->transform();
    const Vec3 origin = t.transformPoint(record.shapeOffset);
    if (record.upright) return {origin, Quat(1.0f, 0.0f, 0.0f, 0.0f)};
    return {origin, t.rotation()};
}

// Walks the local transforms up to the body, so the result has no noise from the body's motion
// and no part's world pose has to be composed.
Simulation::PlaceInBody Simulation::placeInBody(const ColliderSlot& slot, const BodyRecord& body) {
    const Transform* root = &body.owner->transform();
    Vec3 position = slot.shape->offset;
    Quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    Vec3 scale(1.0f);
    for (const Transform* t = slot.transform; t && t != root; t = t->parent()) {
        position = t->localPosition() + t->localRotation() * (t->localScale() * position);
        rotation = t->localRotation() * rotation;
        scale *= t->localScale();
    }
    const Vec3 rootScale = root->lossyScale();
    return {{rootScale * position, glm::normalize(rotation)}, rootScale * scale};
}

Pose Simulation::rootPose(const BodyRecord& body) {
    const Transform& t = body.owner->transform();
    return {t.position(), t.rotation()};
}

void Simulation::placeCharacter(ColliderSlot& slot, const Vec3& center) {
    BodyRecord* body = slot.body;
    if (!body) return;
    body->seenPose = {center, Quat(1.0f, 0.0f, 0.0f, 0.0f)};
    body->object->setWorldTransform(toBt(body->seenPose));
    world_->updateSingleAabb(body->object.get());
}

// ---- the step ----

// Only what moved since the last sync costs much: a transform whose world version is the one
// seen then has the same pose and scale.
void Simulation::syncTransforms() {
    // Which body a collider belongs to changes only when objects change parent.
    const uint64_t hierarchy =
        slots_.empty() ? 0 : slots_.front()->collider->world().hierarchyVersion();
    std::vector<ColliderSlot*> changed;
    if (hierarchy != checkedHierarchy_) {
        checkedHierarchy_ = hierarchy;
        for (auto& slot : slots_)
            if (attachedWrongly(*slot)) changed.push_back(slot.get());
        if (!changed.empty()) reattach(changed);
        changed.clear();
    }
    // Records come and go only in the re-attach after the scan. The objects a few watches
    // ahead are asked for early: they lie apart in memory. Most watches are of still
    // colliders, whose records are only read when they moved.
    constexpr std::size_t Ahead = 4;
    for (std::size_t i = 0; i < watches_.size(); ++i) {
        if (i + Ahead < watches_.size()) {
            const Watch& ahead = watches_[i + Ahead];
            __builtin_prefetch(ahead.owner);
            __builtin_prefetch(&ahead.owner->transform());
            if (ahead.rigid) __builtin_prefetch(ahead.record);
        }
        Watch& watch = watches_[i];
        followLayer(watch);
        if (watch.rigid)
            syncRigid(watch, changed);
        else
            syncStandalone(watch, changed);
    }
    if (!changed.empty()) reattach(changed);
}

void Simulation::followLayer(Watch& watch) {
    if (watch.owner->layer == watch.layer) return;
    watch.layer = watch.owner->layer;
    checkLayer(*watch.owner);
    refilter(*watch.record);
}

namespace {

// Whether the transform changed since `seen`; brings `seen` up to date.
bool movedSince(const Transform& t, std::uint64_t& seen) {
    const std::uint64_t version = t.worldVersion();
    if (version == seen) return false;
    seen = version;
    return true;
}

// Whether a local value between `part` and `body` (the body's own excluded) changed since `seen`.
bool movedWithin(const Transform& part, const Transform& body, std::uint64_t seen) {
    for (const Transform* t = &part; t && t != &body; t = t->parent())
        if (t->localVersion() > seen) return true;
    return false;
}

} // namespace

// A rescaled collider gets a new shape (and record) in the re-attach instead.
void Simulation::syncStandalone(Watch& watch, std::vector<ColliderSlot*>& rescaledSlots) {
    const Transform& t = watch.owner->transform();
    if (!movedSince(t, watch.version)) return;
    BodyRecord& record = *watch.record;
    if (t.lossyScale() != record.builtScale) {
        ColliderSlot& slot = *record.colliders.front();
        slot.shapeStale = true;
        rescaledSlots.push_back(&slot);
        return;
    }
    const Pose pose = standalonePose(record);
    if (pose == record.seenPose) return;
    record.seenPose = pose;
    record.object->setWorldTransform(toBt(pose));
    world_->updateSingleAabb(record.object.get());
}

// Its parts can move on their own, so they are looked at even when the body stands still.
void Simulation::syncRigid(Watch& watch, std::vector<ColliderSlot*>& rescaledSlots) {
    BodyRecord& record = *watch.record;
    btRigidBody& body = *record.object;
    bool moved = false;
    if (movedSince(watch.owner->transform(), watch.version)) {
        if (const Pose pose = rootPose(record); pose != record.seenPose) {
            record.seenPose = pose;
            body.setWorldTransform(toBt(pose));
            if (record.isDynamic()) { // teleported by game code
                body.setInterpolationWorldTransform(body.getWorldTransform());
                body.activate(true);
            }
            moved = true;
        }
    }
    if (record.compound && syncParts(record, rescaledSlots)) moved = true;
    if (record.reachUnchecked) takeUpReach(record);
    if (std::exchange(record.boundsOutdated, false)) moved = true;
    if (moved) world_->updateSingleAabb(&body);
}

// Whether the compound's bounds changed. Parts placed on demand only become stale here, unless
// the body was rescaled: that may rebuild shapes, which only a sync can do.
bool Simulation::syncParts(BodyRecord& record, std::vector<ColliderSlot*>& rescaledSlots) {
    PartsCompound& parts = *record.compound;
    const Transform& root = record.owner->transform();
    if (parts.placesOnDemand() && root.lossyScale() == record.placedScale) {
        if (root.innerVersion() != record.placedInnerVersion) parts.stale = true;
        return false;
    }
    parts.stale = false;
    if (!reshape(record, rescaledSlots)) return false;
    parts.recalculateLocalAabb();
    checkReach(record);
    return true;
}

void Simulation::placeParts(BodyRecord& record) {
    PartsCompound& parts = *record.compound;
    parts.stale = false;
    std::vector<ColliderSlot*> rescaled;
    if (reshape(record, rescaled)) parts.recalculateLocalAabb();
    if (rescaled.empty()) {
        checkReach(record);
        return;
    }
    // Seen again by the next sync, which can rebuild their shapes.
    for (ColliderSlot* part : rescaled)
        part->poseVersion = 0;
    record.placedInnerVersion = 0;
    placeEveryStep(record, "a part's scale changed");
}

void Simulation::checkReach(BodyRecord& record) {
    const PartsCompound& parts = *record.compound;
    if (parts.placesOnDemand() && !parts.within(parts.reach))
        placeEveryStep(record, "its parts reach beyond " + std::to_string(parts.reach) + " m");
}

// Just placed by the sync, so what the parts reach now is exact.
void Simulation::takeUpReach(BodyRecord& record) {
    record.reachUnchecked = false;
    const float reach = record.rigidbody->partsReach();
    if (record.compound->within(reach)) {
        record.compound->reach = reach;
        record.boundsOutdated = true; // the reach's from now on
        return;
    }
    placeEveryStep(record, "its parts reach beyond " + std::to_string(reach) + " m");
}

// The bounds stood in for parts that did not fit them: no query may miss them from now on.
// Said once a body, however often its parts are rebuilt.
void Simulation::placeEveryStep(BodyRecord& record, const std::string& why) {
    if (!record.reachReported)
        Log::error("Physics: \"" + record.owner->path() +
                   "\" is placed at every step from now on: " + why);
    record.compound->reach = 0.0f;
    record.boundsOutdated = true;
    record.reachReported = true;
}

// Moves the compound's children whose place in the body changed; whether any did.
bool Simulation::reshape(BodyRecord& record, std::vector<ColliderSlot*>& rescaledSlots) {
    const Transform& root = record.owner->transform();
    const bool rootRescaled = root.lossyScale() != record.placedScale;
    if (!rootRescaled && root.innerVersion() == record.placedInnerVersion) return false;
    record.placedScale = root.lossyScale();
    record.placedInnerVersion = root.innerVersion();
    // The parts' transforms lie apart in memory: ask for all of them before reading the first.
    for (const ColliderSlot* part : record.colliders)
        __builtin_prefetch(part->transform);
    bool reshaped = false;
    for (ColliderSlot* part : record.colliders) {
        const Transform& t = *part->transform;
        const std::uint64_t seen = part->poseVersion;
        if (!movedSince(t, part->poseVersion)) continue;
        if (!rootRescaled && !movedWithin(t, root, seen)) continue; // carried by the body only
        const PlaceInBody place = placeInBody(*part, record);
        if (place.scale != part->builtScale) {
            part->shapeStale = true;
            rescaledSlots.push_back(part);
            continue;
        }
        if (place.pose == part->seenPose) continue;
        part->seenPose = place.pose;
        record.compound->updateChildTransform(part->child, toBt(place.pose), false);
        reshaped = true;
    }
    return reshaped;
}

void Simulation::applyPendingMoves() {
    for (BodyRecord* body : rigids_) {
        Rigidbody& rb = *body->rigidbody;
        Transform& t = body->owner->transform();
        if (rb.pendingPosition_) t.setPosition(*rb.pendingPosition_);
        if (rb.pendingRotation_) t.setRotation(*rb.pendingRotation_);
        rb.pendingPosition_.reset();
        rb.pendingRotation_.reset();
    }
}

void Simulation::prepareBodies(float dt) {
    for (BodyRecord* record : rigids_) {
        if (!record->isDynamic()) continue;
        btRigidBody& body = *record->object;
        Rigidbody& rb = *record->rigidbody;
        if (rb.angularAcceleration_ != Vec3(0.0f)) {
            body.setAngularVelocity(body.getAngularVelocity() +
                                    toBt(rb.angularAcceleration_ * dt) * body.getAngularFactor());
            rb.angularAcceleration_ = Vec3(0.0f);
            body.activate(true);
        }
        if (body.isActive()) {
            body.setLinearVelocity(body.getLinearVelocity() / (1.0f + rb.drag() * dt));
            body.setAngularVelocity(body.getAngularVelocity() / (1.0f + rb.angularDrag() * dt));
        }
        record->velocityBeforeStep = toVec3(body.getLinearVelocity());
    }
}

void Simulation::writeBack() {
    for (BodyRecord* record : rigids_) {
        if (!record->isDynamic()) continue;
        btRigidBody& body = *record->object;
        const float maxSpin = record->rigidbody->maxAngularVelocity();
        const btVector3 spin = body.getAngularVelocity();
        if (spin.length2() > maxSpin * maxSpin)
            body.setAngularVelocity(spin * (maxSpin / spin.length()));

        const Pose simulated = toPose(body.getWorldTransform());
        if (simulated == record->writtenPose) continue;
        record->writtenPose = simulated;
        Transform& t = record->owner->transform();
        t.setPositionAndRotation(simulated.position, simulated.rotation);
        record->seenPose = rootPose(*record); // as the transform reads it back
        watches_[record->index].version = t.worldVersion();
    }
}

void Simulation::step(float dt) {
    applyPendingMoves();
    syncTransforms();
    prepareBodies(dt);
    world_->stepSimulation(dt, 0,
                           dt); // one step of exactly dt: the engine already runs fixed steps
    writeBack();
    events_.collect(*dispatcher_, rules_);
    events_.deliver();
}

} // namespace rl::physics
