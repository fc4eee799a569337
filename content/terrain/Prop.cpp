/*
 * Keeps one row of collider size, clearance and slope limit per prop kind, and looks rows up by
 * enum value. Rows and PropKind must stay in the same order.
 */
#include "content/terrain/Prop.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace rl {

namespace {

// Takes half extents: the rock's y of 0.55 makes a box 1.1 high.
constexpr PropCollider box(float x, float y, float z) {
    return {ColliderShape::Box, Vec3(x, y, z), 0.0f, 0.0f};
}

// Trees collide at the trunk only, so the player can walk under the canopy.
constexpr PropCollider capsule(float radius, float height) {
    return {ColliderShape::Capsule, Vec3(0.0f), radius, height};
}

// Indexed by PropKind.
const std::array<PropInfo, 8> Infos{{
    {"Rock", box(0.8f, 0.55f, 0.7f), 1.1f, 35.0f},
    {"BroadleafTree", capsule(0.3f, 4.0f), 2.2f, 28.0f},
    {"Pine", capsule(0.3f, 5.0f), 1.6f, 30.0f},
    {"Cactus", capsule(0.3f, 2.6f), 0.9f, 25.0f},
    {"Building", box(4.0f, 3.0f, 3.0f), 5.0f, 12.0f},
    {"Wall", box(2.5f, 1.1f, 0.3f), 2.5f, 15.0f},
    {"Crate", box(0.5f, 0.5f, 0.5f), 0.7f, 15.0f},
    {"Fence", box(1.5f, 0.55f, 0.08f), 1.5f, 18.0f},
}};

} // namespace

const PropInfo& propInfo(PropKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    // A value past the end falls back to the last row, the fence.
    return Infos[std::min(index, Infos.size() - 1)];
}

float clearanceRadius(const Prop& prop) {
    // The larger horizontal scale covers both axes: a rock scaled 2 in x and 1.5 in z needs 1.1 *
    // 2 = 2.2.
    return propInfo(prop.kind).clearance * std::max(prop.scale.x, prop.scale.z);
}

} // namespace rl
