#pragma once
// What the character benchmarks share: a scratch folder of this process, and the player the
// soldiers fight: the first-person kit on the player's body, with too many hit points to die.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/World.h"
#include "fps/PlayerBody.h"
#include "fps/PlayerKit.h"
#include "fps/PlayerVitals.h"

namespace rl::bench {

inline std::filesystem::path scratchFolder(const std::string& benchName) {
    return std::filesystem::temp_directory_path() /
           ("ridgeline-bench-" + benchName + "-" + std::to_string(::getpid()));
}

inline PlayerKit buildUnkillablePlayer(World& world, const Vec3& at) {
    const PlayerBody body = buildPlayerBody(world, at);
    PlayerKit kit = buildPlayerKit(world, *body.player, *body.eye);
    kit.vitals->hitPoints = kit.vitals->maximumHitPoints = 1e9f;
    return kit;
}

} // namespace rl::bench
