/*
 * Each update turns the icon by the clock's time scale, not by elapsed time.
 */
#include "props/RotateUI.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace rl {

void RotateUI::update() {
    transform().rotate(math::Forward, world().clock.timeScale, Space::Self);
}

} // namespace rl
