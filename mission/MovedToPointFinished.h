#pragma once
// The end of a walk to the level's next point: the first time the player arrives, the walk
// stops, the controls come back, the next part of the level switches on and a wave warning
// shows.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rl {

class MovedToPointFinished : public Component {
public:
    bool movedToPointFinishedFlag = false;
    std::vector<Ref<GameObject>> objectsToActivate;
    std::vector<Ref<GameObject>> objectsToDeactivate;

    void onTriggerEnter(Collider& other) override;

private:
    void switchObjects();
};

} // namespace rl
