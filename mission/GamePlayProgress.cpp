/*
 * Passes each question to the other controllers first; for the sequences and rewards, a running
 * GamePlay then makes the answer true by its mere presence. Once the controllers accept, || skips
 * that search.
 */
#include "mission/GamePlayProgress.h"

#include "mission/GamePlay.h"

namespace rl {

std::optional<ActionType> GamePlayProgress::levelWinCondition(World& world) {
    return controllers_.levelWinCondition(world);
}

bool GamePlayProgress::startSuccessSequence(World& world) {
    return controllers_.startSuccessSequence(world) || GamePlay::running(world) != nullptr;
}

bool GamePlayProgress::startFailureSequence(World& world) {
    return controllers_.startFailureSequence(world) || GamePlay::running(world) != nullptr;
}

bool GamePlayProgress::rewardOnKill(World& world, const Vec3& position) {
    return controllers_.rewardOnKill(world, position) || GamePlay::running(world) != nullptr;
}

} // namespace rl
