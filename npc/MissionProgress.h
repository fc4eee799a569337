#pragma once
// What a character's death asks of the mission: its win test, its end sequences and the kill
// reward. The mission sits above the characters, so it installs an implementation on the
// world (content/Game.cpp); the characters find it there.
#include <optional>

#include "engine/core/Math.h"
#include "state/SharedTypes.h"

namespace rl {

class World;

class MissionProgress {
public:
    virtual ~MissionProgress() = default;
    // The level's win test; nullopt when no level is running.
    virtual std::optional<ActionType> levelWinCondition(World& world) = 0;
    // Each false when no game controller is there to take it.
    virtual bool startSuccessSequence(World& world) = 0;
    virtual bool startFailureSequence(World& world) = 0;
    virtual bool rewardOnKill(World& world, const Vec3& position) = 0;
};

} // namespace rl
