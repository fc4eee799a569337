#pragma once
// Drops one of the kill rewards where it stands; bound to scene events such as a death.
#include "engine/core/Component.h"

namespace rl {

class RewardOnDeath : public Component {
public:
    void onCreate() override;
    void GiveReward();
};

} // namespace rl
