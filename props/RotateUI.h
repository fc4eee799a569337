#pragma once
// A spinning icon: turns about its own z axis by one degree a frame at normal speed, and
// stands still while the game is paused.
#include "engine/core/Component.h"

namespace rl {

class RotateUI : public Component {
public:
    void update() override;
};

} // namespace rl
