#pragma once
// Turns a bomb point's screen on when the player starts arming a bomb there: the screen's
// TypeWriter then types its code and drops the bomb.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rl {

class BombScreenSwitch : public Component {
public:
    Ref<GameObject> screen;
    int pointId = 0;

    void update() override;
};

} // namespace rl
