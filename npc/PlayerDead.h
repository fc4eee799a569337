#pragma once
// Marks the player object; the one enabled last in the current world is the instance spawn
// groups watch (nullptr when there is none).
#include "engine/core/Component.h"

namespace rl {

class PlayerDead : public Component {
public:
    static PlayerDead* Instance();

    void onEnable() override;
};

} // namespace rl
