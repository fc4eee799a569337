#pragma once
// Holds a character's on-death event. The death bookkeeping raises it; spawn groups count
// their living soldiers with it and scenes may bind more listeners (a ragdoll switch, say).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace rl {

class EnemyDead : public Component {
public:
    std::shared_ptr<Event<>> OnDead;

    void onCreate() override;
};

} // namespace rl
