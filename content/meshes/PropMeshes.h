#pragma once
// Meshes for what stands on the terrains. Each rests on y = 0 and fills the collider that
// propInfo(kind) gives it: boxes edge to edge; trees and cacti keep their trunk inside the
// capsule and reach its height. The biome picks colours and styles: adobe, farmhouse or log
// cabin buildings; snow on pines, rocks and walls in the snow.
#include "content/terrain/Prop.h"
#include "engine/render/Mesh.h"
#include "state/Terrain.h"

namespace rl {

// Seeded shapes per kind (rocks come in several; most kinds in one).
int propVariantCount(PropKind kind);
// `variant` wraps into the kind's range.
MeshPtr propMesh(PropKind kind, Environment biome, int variant = 0);
// The variant picked from where the prop stands, so a layout always looks the same.
MeshPtr propMesh(PropKind kind, const Vec3& position, Environment biome = Environment::GREEN);

} // namespace rl
