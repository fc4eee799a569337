/*
 * Enabling the object schedules its own destruction after Delay.
 */
#include "menus/DestroySelf.h"

#include "engine/core/World.h"

namespace rl {

void DestroySelf::onEnable() {
    world().destroy(&gameObject(), Delay);
}

} // namespace rl
