#pragma once
// Small things the player carries, plants or picks up. Each rests on y = 0, front towards +z.
#include "engine/render/Mesh.h"

namespace rl {

// Plastic-explosive bricks taped together, with a timer screen and wires; about 0.2 m long.
MeshPtr bombMesh();
// Where the bomb goes: a flat ring on the ground (1.5 m radius) with a flag at its edge.
MeshPtr bombPointMarkerMesh();
inline constexpr float BombPointRadius = 1.5f;
// Floats over the player's partner: a green downward-pointing diamond, about 0.4 m tall,
// centred on its origin.
MeshPtr friendMarkerMesh();
MeshPtr healthKitMesh();
MeshPtr moneyPackMesh();
MeshPtr briefcaseMesh();

} // namespace rl
