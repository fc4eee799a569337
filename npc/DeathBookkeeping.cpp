#include "npc/DeathBookkeeping.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "fps/DamageReceiver.h"
#include "npc/EnemyDead.h"
#include "npc/MissionLink.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"

namespace rl::DeathBookkeeping {
namespace {

constexpr int PartnerDeathsForFlag = 2;

void countPartnerDeath() {
    GlobalConstant::deathCountPartner += 1;
    if (GlobalConstant::deathCountPartner >= PartnerDeathsForFlag)
        GlobalConstant::isPartnerDie = true;
}

void countKill(std::optional<BodyPart> part) {
    GlobalConstant::animalsKilled += 1;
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
    if (MissionLink::levelWinCondition(world) != ActionType::LevelCompleted ||
        receiver.isLevelWinCalled)
        return;
    GameStateHandler& state = GameStateHandler::Instance();
    if (located) {
        if (state.levelFailedCalledFlag) return;
        state.levelWinCalledFlag = true;
    }
    MissionLink::startSuccessSequence(world);
    receiver.isLevelWinCalled = true;
}

void checkFail(DamageReceiver& receiver) {
    World& world = receiver.world();
    if (MissionLink::levelWinCondition(world) != ActionType::LevelFail || receiver.isLevelWinCalled)
        return;
    GameStateHandler::Instance().levelFailedCalledFlag = true;
    MissionLink::startFailureSequence(world);
    receiver.isLevelWinCalled = true;
}

} // namespace

void count(DamageReceiver& receiver, std::optional<BodyPart> part) {
    if (receiver.gameObject().compareTag("NPC")) return countPartnerDeath();
    countKill(part);
    raiseOnDead(receiver);
    if (receiver.RewardOnDeadFlag)
        MissionLink::rewardOnKill(receiver.world(), receiver.transform().position());
    checkWin(receiver, part.has_value());
    checkFail(receiver);
}

} // namespace rl::DeathBookkeeping
