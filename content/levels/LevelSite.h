#pragma once
// Where a level's things go: positions on its terrain layout, and the markers and routes it
// makes under its root.
#include <string>
#include <vector>

#include "content/levels/LevelData.h"
#include "content/terrain/TerrainLayout.h"
#include "engine/core/Math.h"

namespace rl {

class GameObject;
class WaypointSet;
class World;

// Where a place of the level file stands on that layout of its ground.
Vec3 positionOn(TerrainLayout layout, const Place& p);

class LevelSite {
public:
    LevelSite(World& world, GameObject& root, TerrainLayout layout)
        : world(world), root(root), layout(layout) {}

    // On the ground (lifted by aboveGround) for [x, z], absolute for [x, y, z].
    Vec3 position(const Place& p) const { return positionOn(layout, p); }
    // An empty object at the place, under `parent` (the level's root when null).
    GameObject* marker(const std::string& name, const Place& p, GameObject* parent = nullptr) const;
    // A route of markers under the root.
    WaypointSet* route(const std::string& name, const std::vector<Place>& places) const;
    Environment biome() const { return layout.biome; }

    World& world;
    GameObject& root;
    TerrainLayout layout;
};

} // namespace rl
