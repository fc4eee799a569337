/*
 * Passes the characters' questions and events on to the level and game controllers found in the
 * given world. The controller is looked up afresh on each call and not stored, so a replaced level
 * is never called through an old pointer. Each answer also tells the caller whether a controller
 * was there to take the call.
 */
#include "mission/MissionControllersProgress.h"

#include "engine/core/World.h"
#include "mission/GameController.h"
#include "mission/LevelController.h"

namespace rl {
namespace {

// The first active one not being destroyed: a level replaced this frame no longer answers.
template <class T> T* running(World& world) {
    for (T* controller : world.findObjectsOfType<T>())
        if (!controller->destroyRequested()) return controller;
    return nullptr;
}

} // namespace

// No value means no level is running, which differs from NoAction. The call can raise the win or
// fail flag, as LevelWinCondition() does.
std::optional<ActionType> MissionControllersProgress::levelWinCondition(World& world) {
    LevelController* level = running<LevelController>(world);
    if (!level) return std::nullopt;
    return level->LevelWinCondition();
}

bool MissionControllersProgress::startSuccessSequence(World& world) {
    GameController* game = running<GameController>(world);
    if (game) game->startSuccessSequence();
    return game != nullptr;
}

bool MissionControllersProgress::startFailureSequence(World& world) {
    GameController* game = running<GameController>(world);
    if (game) game->startFailureSequence();
    return game != nullptr;
}

bool MissionControllersProgress::rewardOnKill(World& world, const Vec3& position) {
    GameController* game = running<GameController>(world);
    if (game) game->RewardOnKill(position);
    return game != nullptr;
}

} // namespace rl
