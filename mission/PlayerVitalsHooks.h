#pragma once
// The mission's side of the player's vitals. Sits on the player next to its PlayerVitals:
// a hit the player survives points the damage arrow at the attacker; the death fails the
// mission and the game-over panel follows. A death during the success sequence's wait so
// turns a win into a failure.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace rl {

class PlayerVitals;

class PlayerVitalsHooks : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    static void PlayerDied();
    void PlayerHurt(Transform* attacker) const;

private:
    Ref<PlayerVitals> vitals_;
    unsigned damagedListener_ = 0;
    unsigned diedListener_ = 0;
};

} // namespace rl
