#pragma once
// Pieces several scenes share.
#include "engine/render/Mesh.h"
#include "engine/ui/Widgets.h"

namespace rl {
class World;
class GameObject;
class SoundManager;
class MeshRenderer;
struct TerrainMesh;

// The persistent saved-progress facade (only the first one becomes the instance).
void addGameData(World& world);
// The ad client and the rewarded-video controller; they survive scene changes, so only the
// first scene's are kept.
void addAdServices(World& world);
// A SoundManager with its button and music sources.
SoundManager* addSoundManager(World& world);
// Draws `mesh` on `object` with its vertex colours.
MeshRenderer* addMeshRenderer(GameObject& object, MeshPtr mesh, Colour tint = {});
Mesh toMesh(const TerrainMesh& terrain);
} // namespace rl
