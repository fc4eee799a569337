/*
 * Lets menu code act on references that may be empty: a set one is used, an empty one ends in
 * reportMissing, which callers can reach every frame without flooding the log.
 */
#include "menus/MenuParts.h"

#include "state/GameData.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "state/SoundManager.h"

namespace rl::menu {
namespace {

struct MissingReports {
    std::set<std::string, std::less<>> reported;
};

} // namespace

void reportMissing(std::string_view what) {
    // The names are kept with the current world, so another world logs its own gaps afresh.
    auto& reported = World::current().services.local<MissingReports>().reported;
    if (reported.insert(std::string(what)).second) Log::warning(std::string(what) + " is missing");
}

void setShown(const Ref<GameObject>& object, bool shown, std::string_view what) {
    if (!object) return reportMissing(what);
    object->setActive(shown);
}

void setAllShown(const std::vector<Ref<GameObject>>& objects, bool shown, std::string_view what) {
    // Each entry is reported under its own index, such as "locksImg[2]", so one gap does not
    // silence the next.
    for (size_t i = 0; i < objects.size(); ++i)
        setShown(objects[i], shown, std::string(what) + "[" + std::to_string(i) + "]");
}

GameData* savedProgress() {
    GameData* saved = GameData::Instance();
    if (!saved) reportMissing("GameData");
    return saved;
}

void playClick(const Ref<SoundManager>& sounds) {
    if (sounds)
        sounds->btnClickSound();
    else
        reportMissing("SoundManager");
}

void playGo(const Ref<SoundManager>& sounds) {
    if (sounds)
        sounds->btnGOSound();
    else
        reportMissing("SoundManager");
}

} // namespace rl::menu
