#pragma once
// What the mission drops and shows at kills and pickups: picking from template lists and
// playing the scene's effect objects.
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace rl {

// A uniform pick over all templates but the last (with one template, that one), as kill
// rewards and death effects are chosen. Null for an empty list.
const Prefab* pickAllButLast(const std::vector<Prefab>& templates);

// Makes one of TemplatesContainer.rewardsOnKill, picked as above, at the pose. Logged and null
// when there is none.
GameObject* dropKillReward(const Vec3& position, const Quat& rotation);

// Activates the effect object and plays every particle system on it and below it.
void playParticles(const Ref<GameObject>& effect, std::string_view what);

} // namespace rl
