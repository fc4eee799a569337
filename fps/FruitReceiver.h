#pragma once
// A fruit hanging on a tree. It hangs still until a shot or a blast knocks it down; then it
// falls as a rigid body and is cleared away after a while.
#include "engine/core/Component.h"

namespace rl {

class FruitReceiver : public Component {
public:
    float secondsOnTheGround = 20.0f;

    bool fallen() const { return fallen_; }

    void onEnable() override;
    void ApplyDamage(float damage);

private:
    bool fallen_ = false;
};

} // namespace rl
