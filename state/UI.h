/*
 * Keeps the mission screen's widgets in one macro list that is expanded wherever code must treat
 * each of them alike. The struct here expands it to declare a typed reference per entry, and
 * SceneObjectsContainer::bindWidgetsByName expands it again to look up the object with the entry's
 * name and store it in that reference. A new entry therefore gets both its field and its lookup
 * from a single line. The list macro stays defined after the struct because the binding code needs
 * it, while the helper passed in as X is undefined straight after use.
 */
#pragma once
// The mission screen's widgets, found by the components that drive them. Each field refers to a
// UI object of the mission scene named after the field.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

namespace rl {

// Every field: kind, name. Panels and other shown/hidden objects are plain objects.
#define RL_UI_FIELDS(X)                                                                            \
    X(GameObject, gamePlayHud)                                                                     \
    X(GameObject, pausePanel)                                                                      \
    X(GameObject, pauseButtonsContainer)                                                           \
    X(GameObject, gameOverPanel)                                                                   \
    X(GameObject, gameOverButtonsContainer)                                                        \
    X(GameObject, gameWinPanel)                                                                    \
    X(GameObject, recoverHealthPannel)                                                             \
    X(GameObject, recoverGarnadePannel)                                                            \
    X(Text, grenadeText)                                                                           \
    X(GameObject, mapPointsNavigationHudPanel)                                                     \
    X(Text, timeBombScreenText)                                                                    \
    X(Button, c4ReadyBtn)                                                                          \
    X(Button, c4ActivationBtn)                                                                     \
    X(GameObject, playerDefaultUiPanel)                                                            \
    X(GameObject, playerControlsPanel)                                                             \
    X(GameObject, playerJoystick)                                                                  \
    X(Image, levelLoadFadeScript)                                                                  \
    X(GameObject, levelLoadFadeRef)                                                                \
    X(GameObject, healthBarPanel)                                                                  \
    X(Text, enemyHealthNameText)                                                                   \
    X(Text, enemyRewardText)                                                                       \
    X(Text, totalKillText)                                                                         \
    X(Text, targetKillText)                                                                        \
    X(Text, totalC4Text)                                                                           \
    X(Text, targetC4Text)                                                                          \
    X(Text, timerText)                                                                             \
    X(GameObject, timerPanel)                                                                      \
    X(Text, healthkitCountText)                                                                    \
    X(Button, healthRefillButton)                                                                  \
    X(GameObject, lowHealthWarningPanel)                                                           \
    X(Slider, senstivitySlider)                                                                    \
    X(GameObject, coinsAddedPopUp)                                                                 \
    X(GameObject, healthPickupPopUpImage)                                                          \
    X(Button, weaponPickUpButton)                                                                  \
    X(Text, rewardKillTextLabel)                                                                   \
    X(Text, totalKillTextLabel)                                                                    \
    X(GameObject, zombieWaveComingWarningPanel)                                                    \
    X(GameObject, zombieWaveComingWarningPanelForStart)                                            \
    X(GameObject, watchVideoToGetRewardPanel)                                                      \
    X(Text, coinsText)                                                                             \
    X(GameObject, indicationCanvas)                                                                \
    X(GameObject, hudNavigationCanvas)                                                             \
    X(GameObject, InternetConnectivityErrorPanel)                                                  \
    X(GameObject, zoomScopePanel)                                                                  \
    X(Slider, zoomSlider)                                                                          \
    X(Text, objectiveText)                                                                         \
    X(Text, objectiveDescription)                                                                  \
    X(Image, timerImage)                                                                           \
    X(Text, levelObjectiveTextInGamePlay)                                                          \
    X(GameObject, thermalPointerImage)

// The spelling of an entry is part of its behaviour, since binding turns the field name into the
// string it searches for. The field senstivitySlider finds only an object called exactly
// "senstivitySlider", so renaming a field means renaming the scene object too. The kind matters as
// well: a GameObject entry holds the object found, while a Text, Button, Image or Slider entry
// holds that component of it.
struct UI {
// Each expansion carries its own semicolon, so entries in the list are separated by nothing but
// the line continuation. Every entry except the last needs its trailing backslash, and a //
// comment inside the list would swallow the entries after it, because lines are joined before
// comments are removed.
#define RL_UI_DECLARE(kind, name) Ref<kind> name;
    // X(Text, coinsText) becomes Ref<Text> coinsText; here and bind(ui.coinsText, root,
    // "coinsText"); in the binding code. Members are declared in list order.
    RL_UI_FIELDS(RL_UI_DECLARE)
#undef RL_UI_DECLARE
};

} // namespace rl
