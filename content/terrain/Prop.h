#pragma once
// What stands on a terrain, and the per-kind sizes the scene builder needs to give each one a
// collider. Sizes are before the prop's scale, with the prop resting on y = 0 at its position;
// the meshes built for these kinds match them.
#include <string_view>

#include "engine/core/Math.h"

namespace rl {

enum class PropKind { Rock, BroadleafTree, Pine, Cactus, Building, Wall, Crate, Fence };

struct Prop {
    PropKind kind = PropKind::Rock;
    Vec3 position{0.0f}; // on the ground
    float yawDegrees = 0.0f;
    Vec3 scale{1.0f};
};

enum class ColliderShape { Box, Capsule };

struct PropCollider {
    ColliderShape shape = ColliderShape::Box;
    Vec3 halfExtents{0.0f}; // box, centred halfExtents.y above the ground
    float radius = 0.0f;    // capsule, standing from the ground to `height`
    float height = 0.0f;
};

struct PropInfo {
    std::string_view name;
    PropCollider collider;
    float clearance = 0.0f;       // ground radius kept free of other props
    float maxSlopeDegrees = 0.0f; // steepest ground it may stand on
};

const PropInfo& propInfo(PropKind kind);
// The prop's clearance grown with its horizontal scale.
float clearanceRadius(const Prop& prop);

} // namespace rl
