#pragma once
// The soldier: eleven body parts in a camouflage scheme, and the layout that puts them
// together (about 1.87 m tall, feet at the origin, facing +z).
#include <string_view>

#include "content/meshes/BodyParts.h"
#include "engine/render/Mesh.h"
#include "state/Terrain.h"

namespace rl {

enum class Camo { Desert, Woodland, Snow };

Camo camoFor(Environment biome);

const BodyLayout& soldierLayout();
// The mesh of one part by name; empty (and a logged error) for a name the layout lacks.
MeshPtr soldierPartMesh(std::string_view part, Camo camo = Camo::Woodland);

} // namespace rl
