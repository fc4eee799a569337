#pragma once
// A spawner set off by helicopters: each time one enters its trigger volume, every entry
// whose count is not reached makes one object. The count is one for all entries together.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace rl {

class HeliGenObj : public Component {
public:
    struct Obj {
        Prefab genObject;
        Ref<GameObject> genposition;
        int numOfObject = 0;
    };
    std::vector<Obj> ObjectActive;
    int genObjectCount = 0; // spawns so far, of all entries

    void onTriggerEnter(Collider& other) override;
};

} // namespace rl
