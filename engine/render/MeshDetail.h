#pragma once
// Coarser copies of a mesh for drawing it far away: corners closer than a cell's width merge
// into one, and the faces that shrink to nothing go. Only the look changes; colliders keep
// their own shapes.
#include <vector>

#include "engine/render/Mesh.h"

namespace rl {

// The mesh with its corners snapped to the middle of their cells of a grid of `cell` metres;
// flat-shaded (three corners of its own per face), each face keeping its colour. Never larger
// than the mesh's bounds. An empty mesh when nothing is left.
Mesh coarserMesh(const Mesh& mesh, float cell);

// The mesh's bounding box, each side in the mean colour of the faces turned most its way
// (weighted by their areas): what is left of a small thing seen from far off. Closed and
// wound outward, four corners a side.
Mesh boxOfMesh(const Mesh& mesh);

// Whether the mesh is made of closed shells seen only from outside: each edge is met by one
// other face running the other way, and each face winds counter-clockwise seen from where its
// normal points. From outside such a mesh no face turned away from the eye can show, so they
// can be left out.
bool isClosedOutward(const Mesh& mesh);

// The mesh cut into `perSide` x `perSide` tiles over its width and depth (x and z), each face
// going to the tile under its middle; tiles without faces are left out. Each tile can then be
// left out on its own when the view does not reach it.
std::vector<Mesh> meshTiles(const Mesh& mesh, int perSide);

} // namespace rl
