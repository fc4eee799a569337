/*
 * Turns a scene's static colliders into a navigation mesh and steers the tracked agents over it.
 * collectStaticGeometry gathers the shapes, build gets a mesh for them and sets up a crowd on it,
 * and fixedStep then advances that crowd and lets the agents follow. The crowd refers to the mesh
 * held here, so it is dropped before the mesh is replaced or cleared. Without a mesh, steps do
 * nothing and nearestPoint finds nothing.
 */
#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace rl {

NavWorld& NavWorld::of(World& world) {
    if (NavWorld* nav = world.system<NavWorld>()) return *nav;
    return *world.addSystem(std::make_unique<NavWorld>());
}

namespace {

constexpr int MinCrowdCapacity = 256;

Mat4 colliderFrame(const Transform& t, const Vec3& center) {
    return t.localToWorld() * math::trs(center, Quat(1, 0, 0, 0), Vec3(1.0f));
}

// A capsule stands in as the box around it: agents keep clear of trunks either way.
Vec3 capsuleHalfExtents(const CapsuleCollider& c) {
    // A capsule shorter than its own diameter still reaches one radius each way: height 2 and
    // radius 0.5 give 1 along the axis, height 0.6 gives 0.5 and not 0.3.
    const float half = std::max(c.height() * 0.5f, c.radius());
    switch (c.direction()) {
    case CapsuleAxis::X:
        return {half, c.radius(), c.radius()};
    case CapsuleAxis::Y:
        return {c.radius(), half, c.radius()};
    case CapsuleAxis::Z:
        return {c.radius(), c.radius(), half};
    }
    return Vec3(c.radius());
}

} // namespace

NavGeometry NavWorld::collectStaticGeometry(const Scene& scene) {
    NavGeometry geometry;
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            auto* collider = dynamic_cast<Collider*>(component.get());
            // Triggers don't block, and a collider with a rigidbody may move away from where it
            // was baked. A collider of a kind not tested below, such as CharacterController, adds
            // nothing.
            if (!collider || !collider->enabled() || collider->isTrigger() ||
                collider->attachedRigidbody())
                continue;
            const Transform& t = object->transform();
            if (auto* field = dynamic_cast<HeightFieldCollider*>(collider)) {
                geometry.addHeightField(t.position(), field->columns(), field->rows(),
                                        field->spacing(), field->heights());
            } else if (auto* mesh = dynamic_cast<MeshCollider*>(collider)) {
                geometry.addTriangles(mesh->positions(), mesh->indices(), t.localToWorld());
            } else if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
                geometry.addBox(colliderFrame(t, box->center()), box->size() * 0.5f);
            } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(collider)) {
                geometry.addBox(colliderFrame(t, capsule->center()), capsuleHalfExtents(*capsule));
            } else if (auto* sphere = dynamic_cast<SphereCollider*>(collider)) {
                geometry.addBox(colliderFrame(t, sphere->center()), Vec3(sphere->radius()));
            }
        }
    }
    return geometry;
}

bool NavWorld::build(const NavGeometry& geometry, const std::filesystem::path& cacheFolder,
                     const Scene* owner, const NavBuildSettings& settings) {
    CachedNavMesh cached = NavMesh::bakeOrLoadCached(geometry, settings, cacheFolder.string());
    // Returning before anything is changed keeps the previous mesh and crowd in use after a failed
    // build.
    if (!cached.mesh) {
        Log::error("NavWorld: the terrain has no navigation mesh; characters will stand still");
        return false;
    }
    crowd_.reset();
    mesh_ = std::move(cached.mesh);
    // Room for the agents waiting to join; the crowd grows when more come.
    crowd_ = std::make_unique<NavCrowd>(
        *mesh_, std::max(MinCrowdCapacity, static_cast<int>(agents_.size())), 1.0f);
    usedCache_ = cached.fromCache;
    bakedScene_ = owner;
    // Tells agents that ids from the previous crowd are stale, since replacing the mesh does not
    // reset them here.
    ++generation_;
    return true;
}

std::optional<Vec3> NavWorld::nearestPoint(const Vec3& point, float maxDistance) const {
    return mesh_ ? mesh_->nearestPoint(point, maxDistance) : std::nullopt;
}

void NavWorld::track(NavAgent* agent) {
    // A duplicate entry would make the agent follow twice in one step.
    if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
}

void NavWorld::untrack(NavAgent* agent) {
    std::erase(agents_, agent);
}

void NavWorld::fixedStep(float dt) {
    if (!crowd_) return;
    crowd_->update(dt);
    // The crowd has moved by now, so agents follow this step's result. Neither call may track or
    // untrack an agent, as that would invalidate this loop.
    for (NavAgent* agent : agents_)
        if (agent->ensureJoined(*this)) agent->follow(*crowd_);
}

void NavWorld::sceneUnloading(Scene& scene) {
    // The mesh goes with its terrain; agents join the next one when it is built.
    if (&scene != bakedScene_) return;
    // The ids belong to the crowd about to be destroyed. A mesh built without an owner never gets
    // here and stays until the next build.
    for (NavAgent* agent : agents_)
        agent->id_ = -1;
    crowd_.reset();
    mesh_.reset();
    bakedScene_ = nullptr;
}

} // namespace rl
