#pragma once
// The object layers of the game and the query masks made of them. Kept here, below every game
// folder, so the kit, the weapons, the characters and the scene builders share one list.
#include <cstdint>

#include "engine/physics/Layers.h"

namespace rl {

namespace GameLayer {
inline constexpr int Default = 0;     // ground and ordinary props
inline constexpr int Breakable = 1;   // props a shot or blast can break
inline constexpr int Player = 11;     // the player's capsule
inline constexpr int Characters = 13; // soldiers and animals, and their body parts
// Water (tagged "Water") a shot splashes on and goes on below; the terrains' lakes and
// streams are on it, colliding with nothing.
inline constexpr int Water = 18;
// The soldiers' sight also stops on these two; nothing in the game is put on them yet.
inline constexpr int SpareSight10 = 10;
inline constexpr int SpareSight20 = 20;
} // namespace GameLayer

// The mask holding exactly the given layers.
template <class... Layers> constexpr std::uint32_t layerMask(Layers... layers) {
    return (0u | ... | layerBit(layers));
}

namespace GameMask {
// Everything but the player: the player's shots and tracers, and the weapon's wall probe.
inline constexpr std::uint32_t NotThePlayer = AllLayers & ~layerMask(GameLayer::Player);
// What the soldiers' sight and weapon rays stop on.
inline constexpr std::uint32_t SoldierSight =
    layerMask(GameLayer::Default, GameLayer::SpareSight10, GameLayer::Player, GameLayer::Characters,
              GameLayer::SpareSight20);
static_assert(SoldierSight == 1059841u, "the soldiers' sight mask the levels were tuned with");

// What a shot that hit water hits below the surface: its own mask without the water.
constexpr std::uint32_t beneathWater(std::uint32_t shotMask) {
    return shotMask & ~layerMask(GameLayer::Water);
}
} // namespace GameMask

} // namespace rl
