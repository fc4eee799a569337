#pragma once
// Every procedural mesh is built once per process and then shared: the builders below look
// their result up by a key naming the mesh and its variant.
#include <functional>
#include <string>

#include "engine/render/Mesh.h"

namespace rl {

// The mesh cached under `key`, building it with `build` the first time. The mesh is named
// after its key.
MeshPtr cachedMesh(const std::string& key, const std::function<Mesh()>& build);

} // namespace rl
