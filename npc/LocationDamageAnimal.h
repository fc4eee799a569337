#pragma once
// An animal's hit zone. Unlike a soldier's body part it records no part, so an animal's kill
// never counts as a head or heart shot.
#include "fps/BodyPartReceiver.h"

namespace rl {

class AIAnimal;

class LocationDamageAnimal : public DamageZone {
public:
    Ref<AIAnimal> AIComponent; // looked up among the parents each time the zone is enabled

    void onEnable() override;
    void onCollisionEnter(const Collision& collision) override;
    NpcBrain* character() const override;

protected:
    std::optional<BodyPart> locatedPart() const override { return std::nullopt; }
};

} // namespace rl
