#pragma once
// The navigation of the loaded terrain: its baked mesh and the crowd that moves the agents.
// The mesh is baked from the static colliders of a scene and cached on disk by a hash of that
// geometry and the settings, so a second load of the same terrain does not bake again.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"

namespace rl {

class NavAgent;

class NavWorld : public WorldSystem {
public:
    static NavWorld& of(World& world);

    // The static geometry of a scene: height fields, triangle meshes, and boxes, spheres and
    // capsules without a rigid body (as solids), on walkable layers.
    static NavGeometry collectStaticGeometry(const Scene& scene);
    // Bakes (or loads from `cacheFolder`) and makes it the mesh agents walk on. True on success.
    // When `owner` unloads, the mesh goes with it.
    bool build(const NavGeometry& geometry, const std::filesystem::path& cacheFolder,
               const Scene* owner = nullptr, const NavBuildSettings& settings = {});
    bool usedCache() const { return usedCache_; }

    NavMesh* mesh() { return mesh_ ? &*mesh_ : nullptr; }
    NavCrowd* crowd() { return crowd_.get(); }
    std::optional<Vec3> nearestPoint(const Vec3& point, float maxDistance) const;

    void fixedStep(float dt) override;
    void sceneUnloading(Scene& scene) override;

private:
    friend class NavAgent;
    void track(NavAgent* agent);
    void untrack(NavAgent* agent);

    std::vector<NavAgent*> agents_; // the enabled agents, which the crowd moves
    std::optional<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    const Scene* bakedScene_ = nullptr;
    bool usedCache_ = false;
    uint64_t generation_ = 0; // bumps when the mesh changes; agents re-join
};

} // namespace rl
