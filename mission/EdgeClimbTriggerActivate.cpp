/*
 * Enables the other trigger without checking who entered; an empty reference is reported instead.
 */
#include "mission/EdgeClimbTriggerActivate.h"

#include "mission/UiHelpers.h"

namespace rl {

void EdgeClimbTriggerActivate::onTriggerEnter(Collider&) {
    if (triggerToActivate)
        triggerToActivate->setEnabled(true);
    else
        reportMissing("EdgeClimbTriggerActivate.triggerToActivate");
}

} // namespace rl
