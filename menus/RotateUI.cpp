/*
 * Turns its object by a per-frame step, so speed follows frame rate.
 */
#include "menus/RotateUI.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace rl {

void RotateUI::update() {
    transform().rotate(Vec3(0.0f, 0.0f, world().clock.timeScale));
}

} // namespace rl
