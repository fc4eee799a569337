/*
 * Passes trigger names to the animator, doing nothing while none is set.
 */
#include "fps/BodyModel.h"

#include "engine/anim/Animator.h"

namespace rl {

void BodyModel::setTrigger(std::string_view trigger) {
    if (Animator* a = animator.get()) a->setTrigger(trigger);
}

} // namespace rl
