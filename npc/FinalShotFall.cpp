/*
 * Switches the target's animator on before setting its death parameters, then disables its nav
 * agent. A character that isn't an NpcBehaviour is left alone, and one without an Animator only
 * loses its agent.
 */
#include "npc/FinalShotFall.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavAgent.h"
#include "npc/NpcBehaviour.h"

namespace rl {

void FinalShotFall::startDeathAnimation(NpcBrain& character) {
    auto* soldier = dynamic_cast<NpcBehaviour*>(&character);
    if (!soldier) return;
    if (const Transform* animated = soldier->objectWithAnims.get())
        if (auto* animator = animated->gameObject().getComponent<Animator>()) {
            animator->setEnabled(true);
            animator->setInteger("AnimState", 1);
            animator->setTrigger("Death");
        }
    if (NavAgent* agent = soldier->agent.get()) agent->setEnabled(false);
}

} // namespace rl
