/*
 * Shows the selected level's targets and handles the panel's two buttons. update() rewrites the
 * texts every frame from GlobalConstant::selectedlevel, so a new choice shows without a call to
 * this panel.
 */
#include "mission/MissionObjective.h"

#include "engine/core/World.h"
#include "mission/UiHelpers.h"
#include "state/GlobalConstant.h"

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
    // The level is an index from 0; one outside the list is reported and the old texts stay.
    if (level < 0 || level >= static_cast<int>(objective.size()))
        return reportMissing("MissionObjective.objective[selectedlevel]");
    const missionObjectiveDetail& detail = objective[static_cast<size_t>(level)];
    if (missionText) missionText->text = std::to_string(detail.TotalKill);
    if (PlantBombText) PlantBombText->text = std::to_string(detail.plantBomb);
}

void MissionObjective::BtnGO() {
    // The handle is kept in a member so that the load's progress can be followed while the loading
    // screen is up.
    loading = world().loadSceneAsync("GamePlay");
    if (soundmanager) soundmanager->btnGOSound();
    show(loadingScreen, "MissionObjective.loadingScreen");
}

void MissionObjective::BtnBack() {
    show(levelMenu, "MissionObjective.levelMenu");
    gameObject().setActive(false);
    if (soundmanager) soundmanager->btnClickSound();
}

} // namespace rl
