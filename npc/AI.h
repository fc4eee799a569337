#pragma once
// A soldier or other counted character of a level.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "state/SharedTypes.h"

namespace rl {

class Animator;

class AI : public Component {
public:
    AIType aiType = AIType::ShooterAi;
    bool isThisAnimalToKill = false;
    bool walkOnPatrol = false;
    Ref<Animator> AnimatorComponent;
};

} // namespace rl
