/*
 * Reaches the mission's controllers by class name and operation name. Each public function goes
 * through callController, which searches the world anew on every call, logs an error if no
 * controller fits, and otherwise passes the argument on and collects the result.
 */
#include "npc/MissionLink.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"

namespace rl::MissionLink {
namespace {

// The first live component of the class with that name, as the scenario runner finds them.
Component* findController(World& world, std::string_view className, std::string_view operation) {
    // A component that lacks the operation, awaits destruction or sits on an inactive object is
    // passed over, and the search goes on to the next.
    for (Component* c : world.components())
        if (c && !c->destroyRequested() && c->hasOperation(operation) &&
            c->gameObject().activeInHierarchy() && c->typeName() == className)
            return c;
    return nullptr;
}

bool callController(World& world, std::string_view className, std::string_view operation,
                    const Value& argument = {}, Value* result = nullptr) {
    Component* controller = findController(world, className, operation);
    if (!controller) {
        Log::error("No " + std::string(className) + " for " + std::string(operation));
        return false;
    }
    return controller->call(operation, argument, result);
}

} // namespace

ActionType levelWinCondition(World& world) {
    Value result;
    // False covers a missing controller as well as a call that reports failure, so result is read
    // only after success.
    if (!callController(world, "LevelController", "LevelWinCondition", {}, &result))
        return ActionType::NoAction;
    // The verdict arrives as an integer, so the controller's numbers must match the values of
    // ActionType.
    return static_cast<ActionType>(result.asInt());
}

void startSuccessSequence(World& world) {
    callController(world, "GameController", "GameSuccessPannel");
}
void startFailureSequence(World& world) {
    callController(world, "GameController", "GameOverPannel");
}

void rewardOnKill(World& world, const Vec3& position) {
    callController(world, "GameController", "RewardOnKill", Value(position));
}

} // namespace rl::MissionLink
