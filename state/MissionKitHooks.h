#pragma once
// The mission's answers to the first-person kit: the kit's input asks the shared mission state
// whether the briefing is up or the game paused and for the look sensitivity; its vitals and
// damage receivers write what they report into it.
#include "fps/CharacterHitObserver.h"
#include "fps/PlayConditions.h"
#include "fps/VitalsObserver.h"

namespace rl {

class World;

class MissionPlayConditions final : public PlayConditions {
public:
    bool briefingShown() const override;
    bool paused() const override;
    float lookSensitivity() const override;
    // The final shot's bullet is in flight.
    bool playerHeld() const override;
};

class MissionVitalsObserver final : public VitalsObserver {
public:
    void vitalsStarted() override;
    void nearToDie() override;
};

class MissionHitObserver final : public CharacterHitObserver {
public:
    void playerHitCharacter() override;
    void bodyPartHit(BodyPart part) override;
    void playerHitFriend() override;
};

// Installs all three on the world.
void installMissionKitHooks(World& world);

} // namespace rl
