#pragma once
// Level data's way to send the player on to the level's next point: once the first part's
// kills are done (and the mission is not decided), the GameController walks the player there.
#include "engine/core/Component.h"

namespace rl {

class NextPointAfterKills : public Component {
public:
    int kills = 1; // counted kills that end the first part

    void update() override;
};

} // namespace rl
