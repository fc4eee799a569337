/*
 * Shows the targets of the chosen level and starts its mission. update() rereads the shared
 * selectedlevel every frame, so the texts follow a new choice without being told; the two buttons
 * either load the gameplay scene or return to the level menu.
 */
#include "menus/MissionObjective.h"

#include "engine/core/World.h"
#include "menus/MenuParts.h"
#include "state/GlobalConstant.h"
#include "state/SoundManager.h"

namespace rl {

void MissionObjective::onCreate() {
    expose("BtnGO", [this] { BtnGO(); });
    expose("BtnBack", [this] { BtnBack(); });
}

void MissionObjective::onEnable() {
    soundmanager = world().findObjectOfType<SoundManager>();
}

void MissionObjective::update() {
    const int level = GlobalConstant::selectedlevel;
    // The level indexes the list from 0: with 3 objectives, 0 to 2 pass, while 3 is reported and
    // leaves the texts as they were.
    if (level < 0 || level >= static_cast<int>(objective.size()))
        return menu::reportMissing("MissionObjective.objective[selectedlevel]");
    const missionObjectiveDetail& detail = objective[static_cast<size_t>(level)];
    if (missionText) missionText->text = std::to_string(detail.TotalKill);
    if (PlantBombText) PlantBombText->text = std::to_string(detail.plantBomb);
}

void MissionObjective::BtnGO() {
    if (loading && !loading->isDone) return; // one load: a second would build the mission twice
    loading = world().loadSceneAsync(GlobalConstant::gameplaySceneName);
    menu::playGo(soundmanager);
    menu::show(loadingScreen, "MissionObjective.loadingScreen");
}

void MissionObjective::BtnBack() {
    menu::show(levelMenu, "MissionObjective.levelMenu");
    gameObject().setActive(false);
    menu::playClick(soundmanager);
}

} // namespace rl
