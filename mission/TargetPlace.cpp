/*
 * Offers planting while the player is inside the volume.
 */
#include "mission/TargetPlace.h"

#include "mission/Tags.h"
#include "mission/UiHelpers.h"
#include "state/GlobalConstant.h"

namespace rl {

// Repeats during the stay, so the button returns once planting ends, and an earlier press is
// cleared each time.
void TargetPlace::onTriggerStay(Collider& other) {
    if (!isPlayer(other) || GlobalConstant::isInC4State) return;
    show(C4Button, "TargetPlace.C4Button");
    GlobalConstant::c4pointId = id;
    GlobalConstant::isC4buttonPress = false;
}

void TargetPlace::onTriggerExit(Collider& other) {
    if (isPlayer(other)) hide(C4Button, "TargetPlace.C4Button");
}

} // namespace rl
