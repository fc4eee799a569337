#pragma once
// The briefing camera's approach: glides toward its target and keeps the camera on it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rl {

class FollowTarget : public Component {
public:
    Ref<GameObject> target;
    Ref<GameObject> startcamera; // the camera turned toward the target
    float speed = 0.1f;

    void onCreate() override;
    void update() override;

private:
    void lookAtTarget();
};

} // namespace rl
