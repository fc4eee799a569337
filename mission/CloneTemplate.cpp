/*
 * Builds the copy from the carried template, so of the original's present state only the parent,
 * position, rotation and active flag carry over.
 */
#include "mission/CloneTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace rl {

GameObject* CloneTemplate::copyOf(GameObject& original) {
    CloneTemplate* clone = original.getComponent<CloneTemplate>();
    if (!clone || !clone->source) {
        Log::error("CloneTemplate: " + original.path() + " has no template to copy");
        return nullptr;
    }
    const Transform& at = original.transform();
    GameObject* copy = instantiate(clone->source, {at.parent(), at.position(), at.rotation()});
    if (copy) copy->setActive(original.activeSelf());
    return copy;
}

} // namespace rl
