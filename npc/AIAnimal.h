#pragma once
// An animal with its own behaviour: the soldier's model without a kind, a flight point or a
// reaction to gunfire. It always uses "AnimState" and always attacks what it sees or hears.
#include "npc/NpcBehaviour.h"

namespace rl {

class AIAnimal : public NpcBehaviour {
public:
    void update() override;

protected:
    // Only a soldier component on the same object joins the registry, never the animal.
    void registerWith(TargetRegistry& registry) override;
    void playIdleAnimation() override;
    void playGaitAnimation(Gait gait) override;
    void playShootAnimation() override;
    bool attacksWhatItSees() const override { return true; }
    bool countsLocatedKills() const override { return false; }
};

} // namespace rl
