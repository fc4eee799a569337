#pragma once
// Holds a body's rigid bodies still until it should fall: all kinematic at creation,
// DisableRagroll lets them fall as a ragdoll. Scenes bind DisableRagroll to an event such as
// OnDead; the keyboard key I calls it too.
#include <vector>

#include "engine/core/Component.h"

namespace rl {

class Rigidbody;

class RagrollController : public Component {
public:
    std::vector<Ref<Rigidbody>> rbs;

    void onCreate() override;
    void update() override;

    void EnableRagroll();
    void DisableRagroll();

private:
    void setKinematic(bool kinematic);
};

} // namespace rl
