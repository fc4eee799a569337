/*
 * Holds the level at the briefing and then releases it. On start it hides the play controls and
 * refills the level timer at intervals; StartMission stops the refills, prepares the characters
 * and swaps the briefing's objects for the play HUD.
 */
#include "mission/StartMissionObjective.h"

#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "mission/LevelController.h"
#include "mission/UiHelpers.h"
#include "npc/AI.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"

namespace rl {

void StartMissionObjective::onCreate() {
    expose("StartMission", [this] { StartMission(); });
    expose("RefillLevelTimer", [this] { refillLevelTimer(); });
}

void StartMissionObjective::start() {
    if (SceneObjectsContainer* container = SceneObjectsContainer::Instance()) {
        hide(container->ui.playerControlsPanel, "playerControlsPanel");
        hide(container->ui.playerDefaultUiPanel, "playerDefaultUiPanel");
    }
    // The first refill is due without delay, then one follows every two seconds.
    invokeRepeating("RefillLevelTimer", 0.0f, RefillEverySeconds);
}

void StartMissionObjective::refillLevelTimer() {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (container && container->levelController) container->levelController->refillTimer();
}

void StartMissionObjective::StartMission() {
    // Cancelled first, or a later refill would set the timer back during play.
    cancelInvoke("RefillLevelTimer");
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container) return reportMissing("SceneObjectsContainer");
    if (LevelController* level = container->levelController.get()) {
        // The characters are switched off here, and the level is asked to run
        // ActivateAnimalsMovement a second later. The call is scheduled on the level rather than
        // on this component, whose object is deactivated below.
        for (const Ref<AI>& character : level->animalsInThisLevel)
            if (character) character->gameObject().setActive(false);
        level->invoke("ActivateAnimalsMovement", 1.0f);
    }
    // One last refill, as up to two seconds may have run off since the previous one.
    refillLevelTimer();
    UI& ui = container->ui;
    // Zero alpha makes the fade image fully transparent, so it doesn't cover the view.
    if (ui.levelLoadFadeScript) ui.levelLoadFadeScript->colour = {0, 0, 0, 0};
    GlobalConstant::isObjectivePannel = false;
    show(gameOn, "StartMissionObjective.gameOn");
    show(crosshair, "StartMissionObjective.crosshair");
    gameObject().setActive(false);
    hide(startCame, "StartMissionObjective.startCame");
    if (soundManager) soundManager->btnClickSound();
    show(ui.playerControlsPanel, "playerControlsPanel");
    show(ui.gamePlayHud, "gamePlayHud");
    show(ui.playerDefaultUiPanel, "playerDefaultUiPanel");
}

// Publishes two values computed on reading: whether the refills are still scheduled, and whether
// the play object is really visible in its hierarchy.
void StartMissionObjective::registerValues() {
    FieldTable<StartMissionObjective>()
        .computed("refilling",
                  [](StartMissionObjective& s) { return s.isInvoking("RefillLevelTimer"); })
        .computed(
            "gameOnShown",
            [](StartMissionObjective& s) { return s.gameOn && s.gameOn->activeInHierarchy(); })
        .registerAs("StartMissionObjective");
}

} // namespace rl
