#pragma once
// The final shot's target starts to fall before the kill lands: its animation, frozen by the
// shot like everyone's, runs again into the death ("AnimState" 1 and "Death"), and its agent
// stops.
#include "weapons/FinalShotTarget.h"

namespace rl {

class FinalShotFall final : public FinalShotTarget {
public:
    void startDeathAnimation(NpcBrain& character) override;
};

} // namespace rl
