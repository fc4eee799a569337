/*
 * Connects the first-person kit to the mission state through three small service classes.
 * Questions are answered from GlobalConstant at the moment of the call, with nothing cached, while
 * reports set flags there or update the world's GameStateHandler.
 */
#include "state/MissionKitHooks.h"

#include <memory>

#include "engine/core/World.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"

namespace rl {
namespace {

// The mission's live handler, made when none lives.
GameStateHandler* stateHandler() {
    return GameStateHandler::Instance();
}

} // namespace

bool MissionPlayConditions::briefingShown() const {
    return GlobalConstant::isObjectivePannel;
}
bool MissionPlayConditions::paused() const {
    return GlobalConstant::isPause;
}
float MissionPlayConditions::lookSensitivity() const {
    return GlobalConstant::senstivity;
}
bool MissionPlayConditions::playerHeld() const {
    return GlobalConstant::isLastBullet;
}

// A new player has not fired the mission's last bullet yet.
void MissionVitalsObserver::vitalsStarted() {
    GlobalConstant::isLastBullet = false;
}
void MissionVitalsObserver::nearToDie() {
    GlobalConstant::isNearToDie = true;
}

void MissionHitObserver::playerHitCharacter() {
    // Only ever raised here; clearing the flag is left to whoever consumes it.
    GlobalConstant::isHited = true;
}
void MissionHitObserver::bodyPartHit(BodyPart part) {
    // With no live handler the report is dropped, and the hit itself goes on undisturbed.
    if (GameStateHandler* handler = stateHandler()) handler->bodyPartHitted = part;
}

void MissionHitObserver::playerHitFriend() {
    if (GameStateHandler* handler = stateHandler()) handler->friendlyFireHits += 1;
}

void installMissionKitHooks(World& world) {
    // Each service is installed under its interface type, so the kit can ask for it without
    // knowing the mission classes.
    world.services.install<PlayConditions, MissionPlayConditions>();
    world.services.install<VitalsObserver, MissionVitalsObserver>();
    world.services.install<CharacterHitObserver, MissionHitObserver>();
}

} // namespace rl
