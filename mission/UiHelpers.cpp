#include "mission/UiHelpers.h"

#include <set>
#include <string>

#include "engine/core/Log.h"

namespace rl {

void reportMissing(std::string_view what) {
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(what)).second) Log::warning(std::string(what) + " is missing");
}

void setShown(const Ref<GameObject>& object, bool shown, std::string_view what) {
    if (!object) return reportMissing(what);
    object->setActive(shown);
}

} // namespace rl
