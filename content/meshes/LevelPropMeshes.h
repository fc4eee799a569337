#pragma once
// What the levels bring onto their ground besides the terrain's own props: the transport
// helicopter and its rotors, the paratrooper's canopy, and the bush birds rise from. Each faces
// +z; the helicopter's origin is its centre, the others stand on y = 0.
#include "engine/render/Mesh.h"
#include "state/Terrain.h"

namespace rl {

// About 12 m from nose to tail, 3 m tall. The rotors are their own meshes, so they can turn.
MeshPtr helicopterMesh();
MeshPtr mainRotorMesh();                             // 10 m across, centred on its hub
MeshPtr tailRotorMesh();                             // 1.6 m across, in the x = 0 plane
inline constexpr float HelicopterRotorHeight = 1.7f; // the main hub above the origin

// A canopy about 6 m across, 5 m above the trooper's feet, with its lines.
MeshPtr parachuteMesh();
// A low leafy bush, in the ground's own colours.
MeshPtr bushMesh(Environment biome);

} // namespace rl
