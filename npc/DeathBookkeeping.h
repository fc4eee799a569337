#pragma once
// The game's accounting of a character's death: partner deaths, kills with their head and
// heart shots, the on-death event, the kill reward and the mission's win and fail checks.
#include <optional>

#include "state/SharedTypes.h"

namespace rl {

class DamageReceiver;

namespace DeathBookkeeping {

// `part` is set for a kill through a body part (which the caller counts only for a counted
// target). The fail check runs for both kinds of kill, so a mission whose kill target is met
// without its head or heart shots always ends.
void count(DamageReceiver& receiver, std::optional<BodyPart> part);

} // namespace DeathBookkeeping
} // namespace rl
