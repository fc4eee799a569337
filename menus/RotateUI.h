#pragma once
// A spinning loading icon: each frame it turns about its own z axis by as many degrees as the
// global time scale, so it stops while the game is paused.
#include "engine/core/Component.h"

namespace rl {

class RotateUI : public Component {
public:
    void update() override;
};

} // namespace rl
