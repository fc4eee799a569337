#pragma once
// What the player's weapons reach in the libraries built on top of them: the soldiers who
// answer a shot, the level's prediction of whether a kill would finish it, and whether a
// character is one the mission counts. The game links them when it builds the weapons
// (content/weapons); unlinked, a shot alerts nobody, no kill is predicted to finish the level
// and no character is a counted target.
#include <functional>

#include "state/SharedTypes.h"

namespace rl {

class NpcBrain;
class World;

struct WeaponLinks {
    std::function<void(World&)> alertSoldiers;
    std::function<ActionType(int bodyPart)> predictKill;
    std::function<bool(const NpcBrain&)> isCountedTarget;
};

WeaponLinks& weaponLinks();

} // namespace rl
