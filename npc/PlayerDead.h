#pragma once
// Marks the player object; the one enabled last is the instance spawn groups watch.
#include "engine/core/Component.h"

namespace rl {

class PlayerDead : public Component {
public:
    static PlayerDead* Instance();

    void onEnable() override;
};

} // namespace rl
