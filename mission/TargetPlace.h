#pragma once
// A bomb point: while the player stands in its trigger volume (and is not already planting),
// the plant-bomb button shows and the point becomes the one a bomb is planted at.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rl {

class TargetPlace : public Component {
public:
    Ref<GameObject> C4Button; // the plant-bomb button
    int id = 1;               // index into LevelController.timeBombs

    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace rl
