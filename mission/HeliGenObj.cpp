/*
 * Spawns objects when a tagged collider enters, testing each entry's limit against one shared
 * count that grows within the loop.
 */
#include "mission/HeliGenObj.h"

#include "mission/Tags.h"
#include "mission/UiHelpers.h"

namespace rl {

void HeliGenObj::onTriggerEnter(Collider& other) {
    if (!isTagged(other, HeliTag)) return;
    for (const Obj& entry : ObjectActive) {
        // With limits 1 and 2, the first entry spawns both, as the count is 0 and then 1.
        if (genObjectCount >= entry.numOfObject) continue;
        if (!entry.genposition) {
            reportMissing("HeliGenObj.genposition");
            continue;
        }
        instantiate(entry.genObject,
                    {nullptr, entry.genposition->transform().position(), {1, 0, 0, 0}});
        genObjectCount += 1;
    }
}

} // namespace rl
