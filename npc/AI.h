#pragma once
// A soldier, and every other character a mission counts as a kill target. On top of the shared
// behaviour it has a kind (AIType) that picks its animation style and how it answers the
// player's gunfire: SeeAndAttack soldiers hunt the player, all others run to their flight point.
#include "npc/NpcBehaviour.h"
#include "state/SharedTypes.h"

namespace rl {

class AI : public NpcBehaviour {
public:
    AIType aiType = AIType::ShooterAi;
    bool isThisAnimalToKill = false;
    TransformRef targetPositionWhereToRun;
    bool runAwayFromPlayerFlag = false;
    bool animatorFalseFlag = false;

    void onCreate() override;
    void update() override;

    // The player's shot: SeeAndAttack soldiers hunt, the others flee (see alertToPlayerShot).
    void HuntPlayer();
    void RunAwayFromPlayer();
    void RunNPC();
    void CallForAnotherPoint();
    void RunToThePoint(const Vec3& position);
    void SetDestinationToTargetPointAwayFromPlayer();

    // Every soldier of the world answers one shot of the player.
    static void alertToPlayerShot(World& world);

    static constexpr float FlightRepathSeconds = 1.0f;

protected:
    void registerWith(TargetRegistry& registry) override;
    void playIdleAnimation() override;
    void playGaitAnimation(Gait gait) override;
    void playShootAnimation() override;
    bool attacksWhatItSees() const override { return aiType != AIType::SeeAndRun; }
    bool countsLocatedKills() const override { return isThisAnimalToKill; }
    void onClearView() override;
    void onSightWithoutAttack() override;

private:
    bool usesTriggers() const;
    Vec3 flightPoint() const;
};

} // namespace rl
