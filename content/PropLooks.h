#pragma once
// What each terrain prop and level object looks like.
#include "content/terrain/Prop.h"
#include "engine/render/Mesh.h"

namespace rl {
MeshPtr propMesh(PropKind kind, const Vec3& position);
// A box standing on its base, one colour, flat-shaded.
MeshPtr boxMesh(const Vec3& size, const Vec4& colour);
} // namespace rl
