#pragma once
// A coin box: the player touching it raises the coins pop-up and the box goes. It pays
// nothing itself.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rl {

class CoinsHandlers : public Component {
public:
    Ref<GameObject> Chest; // the box

    void onTriggerEnter(Collider& other) override;
};

} // namespace rl
