#pragma once
// Draws a mesh at its object's transform.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace rl {

class MeshRenderer : public Component {
public:
    MeshPtr mesh;
    Material material;
    bool castShadows = true;
    bool receiveShadows = true;
    bool visible = true;
    // Vegetation and clutter: drawn only within the quality preset's detail distance.
    bool detail = false;
};

} // namespace rl
