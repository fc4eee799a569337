/*
 * Polls the global arming state each frame and shows the screen once the armed point's number
 * matches its own.
 */
#include "mission/BombScreenSwitch.h"

#include "state/GlobalConstant.h"

namespace rl {

void BombScreenSwitch::update() {
    if (!screen || screen->activeSelf()) return;
    if (GlobalConstant::isInC4State && GlobalConstant::c4pointId == pointId)
        screen->setActive(true);
}

} // namespace rl
