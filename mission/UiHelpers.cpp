/*
 * Switches a scene object on or off, or reports it when missing.
 */
#include "mission/UiHelpers.h"

namespace rl {

void setShown(const Ref<GameObject>& object, bool shown, std::string_view what) {
    if (!object) return reportMissing(what);
    object->setActive(shown);
}

} // namespace rl
