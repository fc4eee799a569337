#pragma once
// A projectile that damages soldiers by looking ahead: each frame a short ray along its
// forward, longer the harder it was drawn, hands its damage to a living soldier it meets. Any
// collision puts it away.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rl {

class ActionCamera : public Component {
public:
    float damage = 0.0f;
    float hitCheckDist = 0.4f;
    float velFactor = 0.0f; // how far it was drawn, 0..1
    std::uint32_t rayMask = 0xFFFFFFFFu;
    Vec3 attackerPosition{0.0f}; // where it was shot from (the camera)

    void update() override;
    void onCollisionEnter(const Collision& collision) override;
};

} // namespace rl
