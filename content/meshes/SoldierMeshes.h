#pragma once
// The soldier: eleven body parts in a camouflage scheme, and the layout that puts them
// together (about 1.87 m tall, feet at the origin, facing +z). Each ground has two looks: its
// regulars in helmets, and irregulars (desert fighters in head wraps, woodland poachers in
// hats, mountain troops in fur caps).
#include <string_view>

#include "content/meshes/BodyParts.h"
#include "engine/render/Mesh.h"
#include "state/Terrain.h"

namespace rl {

enum class Camo { Desert, Woodland, Snow, Insurgent, Poacher, Mountain };

inline constexpr int SoldierLooks = 2;
// Look 0 or 1 of the ground (others wrap).
Camo camoFor(Environment biome, int look = 0);

const BodyLayout& soldierLayout();
// The mesh of one part by name; empty (and a logged error) for a name the layout lacks.
MeshPtr soldierPartMesh(std::string_view part, Camo camo = Camo::Woodland);

} // namespace rl
