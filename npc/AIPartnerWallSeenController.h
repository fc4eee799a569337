#pragma once
// A trigger volume that sets the player's partner (tag "NPC") following when it walks in.
#include "engine/core/Component.h"

namespace rl {

class AIPartnerWallSeenController : public Component {
public:
    void onTriggerEnter(Collider& other) override;
};

} // namespace rl
