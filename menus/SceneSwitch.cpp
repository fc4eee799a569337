/*
 * Loads the scene at NextSceneIndex after waiting `time`, in a sequence begun on creation.
 */
#include "menus/SceneSwitch.h"

#include "engine/core/World.h"

namespace rl {

void SceneSwitch::onCreate() {
    startSequence("SceneSwitch", switchAfterTime());
}

Sequence SceneSwitch::switchAfterTime() {
    co_await wait(static_cast<float>(time));
    world().loadSceneAt(NextSceneIndex);
}

} // namespace rl
