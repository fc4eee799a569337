/*
 * Turns one death into counters, an event and calls into the mission. A partner (tag "NPC") only
 * adds to its own counter. Any other character is counted as a kill before the mission is asked
 * for a verdict, then its event is raised, the reward paid if it carries one, and the win check
 * run before the fail check. The receiver's isLevelWinCalled links those two checks.
 */
#include "npc/DeathBookkeeping.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "fps/DamageReceiver.h"
#include "npc/EnemyDead.h"
#include "npc/MissionProgress.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"

namespace rl::DeathBookkeeping {
namespace {

constexpr int PartnerDeathsForFlag = 2;

// The mission's answers; each logs which controller it lacked when no mission takes the call.
MissionProgress* missionOf(World& world) {
    return world.services.find<MissionProgress>();
}

void reportNoController(const char* controller, const char* operation) {
    Log::error(std::string("No ") + controller + " for " + operation);
}

ActionType levelWinCondition(World& world) {
    MissionProgress* mission = missionOf(world);
    // Empty both without a mission and when the mission has no level running; the NoAction
    // returned then matches neither check.
    std::optional<ActionType> verdict = mission ? mission->levelWinCondition(world) : std::nullopt;
    if (!verdict) reportNoController("LevelController", "LevelWinCondition");
    return verdict.value_or(ActionType::NoAction);
}

void startSuccessSequence(World& world) {
    MissionProgress* mission = missionOf(world);
    if (!mission || !mission->startSuccessSequence(world))
        reportNoController("GameController", "GameSuccessPannel");
}

void startFailureSequence(World& world) {
    MissionProgress* mission = missionOf(world);
    if (!mission || !mission->startFailureSequence(world))
        reportNoController("GameController", "GameOverPannel");
}

void rewardOnKill(World& world, const Vec3& position) {
    MissionProgress* mission = missionOf(world);
    if (!mission || !mission->rewardOnKill(world, position))
        reportNoController("GameController", "RewardOnKill");
}

void countPartnerDeath() {
    GlobalConstant::deathCountPartner += 1;
    // The first partner death only counts; the second sets the flag.
    if (GlobalConstant::deathCountPartner >= PartnerDeathsForFlag)
        GlobalConstant::isPartnerDie = true;
}

void countKill(std::optional<BodyPart> part) {
    GlobalConstant::animalsKilled += 1;
    // An empty part equals neither value, so a kill without one adds to the total alone.
    if (part == BodyPart::HeartShot)
        GlobalConstant::animalsKilledWithHeartShoot += 1;
    else if (part == BodyPart::HeadShot)
        GlobalConstant::animalsKilledWithHeadShoot += 1;
}

void raiseOnDead(DamageReceiver& receiver) {
    if (auto* dead = receiver.gameObject().getComponent<EnemyDead>(); dead && dead->OnDead)
        dead->OnDead->raise();
    else
        Log::info("No Enemy Dead Script Attached");
}

void checkWin(DamageReceiver& receiver, bool located) {
    World& world = receiver.world();
    // isLevelWinCalled keeps this receiver from starting a second end sequence, so a win here also
    // makes checkFail return early.
    if (levelWinCondition(world) != ActionType::LevelCompleted || receiver.isLevelWinCalled) return;
    if (located) {
        GameStateHandler* state = GameStateHandler::InstanceOrReport();
        // A kill through a body part needs the state handler, and a failure already recorded there
        // rules out the win.
        if (!state || state->levelFailedCalledFlag) return;
        state->levelWinCalledFlag = true;
    }
    startSuccessSequence(world);
    receiver.isLevelWinCalled = true;
}

void checkFail(DamageReceiver& receiver) {
    World& world = receiver.world();
    if (levelWinCondition(world) != ActionType::LevelFail || receiver.isLevelWinCalled) return;
    GameStateHandler* state = GameStateHandler::InstanceOrReport();
    if (!state) return;
    // Recorded before the sequence starts, because checkWin reads this flag to turn down a later
    // win.
    state->levelFailedCalledFlag = true;
    startFailureSequence(world);
    receiver.isLevelWinCalled = true;
}

} // namespace

void count(DamageReceiver& receiver, std::optional<BodyPart> part) {
    if (receiver.gameObject().compareTag("NPC")) return countPartnerDeath();
    countKill(part);
    raiseOnDead(receiver);
    if (receiver.RewardOnDeadFlag) rewardOnKill(receiver.world(), receiver.transform().position());
    checkWin(receiver, part.has_value());
    checkFail(receiver);
}

} // namespace rl::DeathBookkeeping
