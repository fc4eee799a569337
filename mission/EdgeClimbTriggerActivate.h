#pragma once
// A trigger that switches another trigger on when anything enters it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"

namespace rl {

class EdgeClimbTriggerActivate : public Component {
public:
    Ref<BoxCollider> triggerToActivate;

    void onTriggerEnter(Collider& other) override;
};

} // namespace rl
