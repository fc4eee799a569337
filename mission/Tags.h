#pragma once
// The tags the mission's trigger volumes react to.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace rl {

inline constexpr std::string_view PlayerTag = "Player";
inline constexpr std::string_view HeliTag = "heli";
inline constexpr std::string_view GroundTag = "scene";

inline bool isTagged(const Collider& other, std::string_view tag) {
    return other.gameObject().compareTag(tag);
}
inline bool isPlayer(const Collider& other) {
    return isTagged(other, PlayerTag);
}

} // namespace rl
