#pragma once
// How a character is put together from body-part meshes. Each part is its own object under
// its parent part, placed at its joint, with a box collider for hits. Part meshes are
// modelled around their joint, so the rig turns them there. Part names are the rig's bone
// names (engine/anim/RigPose.h).
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace rl {

// Numbered like the game's body-part hits: head shot, body shot, heart shot.
enum class HitZone { Head = 0, Body = 1, Heart = 2 };

struct BodyPartInfo {
    std::string_view name;
    std::string_view parent;   // empty for the root part
    Vec3 joint{0.0f};          // in the parent's space; the root's is above the character's feet
    Vec3 colliderCentre{0.0f}; // box collider, in the part's own space
    Vec3 colliderSize{0.0f};   // full size
    HitZone zone = HitZone::Body;
};

struct BodyLayout {
    std::vector<BodyPartInfo> parts; // parents before their children
    // The heart zone: a box inside one part, in that part's space.
    std::string_view heartPart;
    Vec3 heartCentre{0.0f};
    Vec3 heartSize{0.0f};

    const BodyPartInfo* find(std::string_view name) const;
};

} // namespace rl
