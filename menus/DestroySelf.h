#pragma once
// Removes its object one second after each time it is enabled.
#include "engine/core/Component.h"

namespace rl {

class DestroySelf : public Component {
public:
    static constexpr float Delay = 1.0f;
    void onEnable() override;
};

} // namespace rl
