#pragma once
// The mission's side of the player's death. Sits on the player next to its PlayerVitals and
// answers their death event: the player is dead, the mission has failed, the game-over panel
// follows. A death during the success sequence's wait so turns a win into a failure.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace rl {

class PlayerVitals;

class PlayerDeathHook : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    static void PlayerDied();

private:
    Ref<PlayerVitals> vitals_;
    Event<>::Id listener_ = 0;
};

} // namespace rl
