#include "content/scenes/MissionHud.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/World.h"
#include "mission/GameController.h"
#include "mission/StartMissionObjective.h"
#include "state/SceneObjectsContainer.h"

namespace rl {
namespace {

constexpr Colour Clear{0, 0, 0, 0}; // a panel that only groups what it holds
constexpr Colour Shade{0.05f, 0.07f, 0.09f, 0.55f};
constexpr Colour Dim{0, 0, 0, 0.7f};
constexpr Colour Gold{1.0f, 0.84f, 0.3f, 1};
const UiBox FullScreen{Anchor::Stretch, {0, 0}, {0, 0}};

// The mission screen's buttons all go to the GameController's dispatch, by name.
Button* routed(Button* button, const std::string& name) {
    button->onClick.add([name] {
        if (GameController* game = GameController::Instance()) game->BtnClick(name);
    });
    return button;
}

Button* menuButton(UiBuilder& ui, GameObject& parent, const std::string& name, const std::string& label, float y) {
    return routed(ui.button(parent, name, label, {Anchor::Center, {0, y}, {320, 60}}), name);
}

void buildScoreboard(UiBuilder& ui, GameObject& hud) {
    GameObject* kills = ui.panel(hud, "killPanel", {Anchor::TopLeft, {20, -20}, {240, 64}}, Shade);
    ui.text(*kills, "totalKillTextLabel", "KILLS", {Anchor::Left, {12, 0}, {90, 40}}, 20, {0.8f, 0.85f, 0.9f, 1},
            TextAlign::Left);
    ui.text(*kills, "totalKillText", "0", {Anchor::Right, {-80, 0}, {60, 48}}, 34, {1, 1, 1, 1}, TextAlign::Right);
    ui.text(*kills, "targetKillText", "/ 0", {Anchor::Right, {-12, 0}, {66, 48}}, 26, {0.8f, 0.85f, 0.9f, 1},
            TextAlign::Left);
    GameObject* bombs = ui.panel(hud, "bombPanel", {Anchor::TopLeft, {20, -92}, {240, 48}}, Shade);
    ui.text(*bombs, "bombLabel", "BOMBS", {Anchor::Left, {12, 0}, {90, 36}}, 18, {0.8f, 0.85f, 0.9f, 1},
            TextAlign::Left);
    ui.text(*bombs, "totalC4Text", "0", {Anchor::Right, {-80, 0}, {60, 40}}, 26, {1, 1, 1, 1}, TextAlign::Right);
    ui.text(*bombs, "targetC4Text", "/ 0", {Anchor::Right, {-12, 0}, {66, 40}}, 22, {0.8f, 0.85f, 0.9f, 1},
            TextAlign::Left);

    GameObject* timer = ui.panel(hud, "timerPanel", {Anchor::Top, {0, -20}, {260, 56}}, Shade);
    Image* bar = ui.image(*timer, "timerImage", {Anchor::Bottom, {0, 6}, {240, 8}}, {1, 1, 1, 1});
    bar->fillMethod = FillMethod::Horizontal;
    ui.text(*timer, "timerText", "", {Anchor::Top, {0, -4}, {240, 38}}, 30);
    ui.text(hud, "levelObjectiveTextInGamePlay", "", {Anchor::Top, {0, -84}, {800, 30}}, 20, {1, 1, 1, 0.9f});

    GameObject* right = ui.panel(hud, "walletPanel", {Anchor::TopRight, {-20, -20}, {220, 118}}, Shade);
    ui.text(*right, "coinsText", "0", {Anchor::Top, {0, -6}, {200, 34}}, 28, Gold, TextAlign::Right);
    ui.text(*right, "healthkitCountText", "1", {Anchor::Center, {0, -2}, {200, 30}}, 22, {0.6f, 1, 0.6f, 1},
            TextAlign::Right);
    ui.text(*right, "grenadeText", "3", {Anchor::Bottom, {0, 6}, {200, 30}}, 22, {1, 0.8f, 0.6f, 1},
            TextAlign::Right);
}

void buildHudExtras(UiBuilder& ui, GameObject& hud) {
    GameObject* health = ui.panel(hud, "healthBarPanel", {Anchor::Top, {0, -124}, {320, 56}}, Shade, false);
    ui.text(*health, "enemyHealthNameText", "", {Anchor::Top, {0, -4}, {300, 26}}, 20);
    ui.text(*health, "enemyRewardText", "", {Anchor::Bottom, {0, 4}, {300, 24}}, 18, Gold);
    ui.text(hud, "rewardKillTextLabel", "", {Anchor::Center, {0, 120}, {400, 40}}, 30, Gold)->gameObject().setActive(false);
    ui.panel(hud, "indicationCanvas", FullScreen);
    ui.panel(hud, "hudNavigationCanvas", FullScreen, Clear, false);
    ui.panel(hud, "mapPointsNavigationHudPanel", {Anchor::TopRight, {-20, -150}, {160, 160}}, Shade, false);
    ui.image(hud, "thermalPointerImage", {Anchor::BottomRight, {-120, 200}, {64, 64}}, {1, 0.6f, 0.2f, 0.9f}, false);
    ui.panel(hud, "coinsAddedPopUp", {Anchor::TopRight, {-20, -150}, {180, 40}}, {0.2f, 0.15f, 0, 0.7f}, false);
    ui.image(hud, "healthPickupPopUpImage", {Anchor::Center, {0, 60}, {80, 80}}, {0.3f, 1, 0.3f, 0.8f}, false);
    ui.button(hud, "weaponPickUpButton", "PICK UP", {Anchor::Bottom, {0, 140}, {180, 50}}, Shade, false);
    ui.panel(hud, "lowHealthWarningPanel", FullScreen, {0.8f, 0, 0, 0.25f}, false);
    ui.panel(hud, "zombieWaveComingWarningPanel", {Anchor::Center, {0, 200}, {500, 60}}, Dim, false);
    ui.panel(hud, "zombieWaveComingWarningPanelForStart", {Anchor::Center, {0, 200}, {500, 60}}, Dim, false);
}

void buildControls(UiBuilder& ui, GameObject& canvas) {
    ui.panel(canvas, "playerDefaultUiPanel", FullScreen);
    GameObject* controls = ui.panel(canvas, "playerControlsPanel", FullScreen);
    ui.image(*controls, "playerJoystick", {Anchor::BottomLeft, {60, 60}, {200, 200}}, {1, 1, 1, 0.15f});
    routed(ui.button(*controls, "btnPasue", "II", {Anchor::TopRight, {-250, -20}, {56, 56}}), "btnPasue");
    ui.button(*controls, "healthRefillButton", "+", {Anchor::BottomRight, {-260, 40}, {70, 70}});
    ui.slider(*controls, "zoomSlider", {Anchor::Right, {-30, 0}, {40, 300}}, 0, 60, 0)->direction =
        SliderDirection::BottomToTop;
    ui.button(*controls, "c4ReadyBtn", "BOMB", {Anchor::BottomRight, {-160, 200}, {110, 60}}, Shade, false);
    ui.button(*controls, "c4ActivationBtn", "ARM", {Anchor::BottomRight, {-160, 200}, {110, 60}}, Shade, false);
    ui.panel(canvas, "zoomScopePanel", FullScreen, {0, 0, 0, 0.85f}, false);
}

void buildEndPanels(UiBuilder& ui, GameObject& canvas) {
    GameObject* pause = ui.panel(canvas, "pausePanel", FullScreen, Dim, false);
    ui.text(*pause, "pauseTitle", "PAUSED", {Anchor::Center, {0, 180}, {600, 70}}, 56);
    GameObject* pauseButtons = ui.panel(*pause, "pauseButtonsContainer", {Anchor::Center, {0, -20}, {400, 260}});
    menuButton(ui, *pauseButtons, "btnResume", "RESUME", 80);
    menuButton(ui, *pauseButtons, "btnRetry", "RETRY", 0);
    menuButton(ui, *pauseButtons, "btnMainMenu", "MAIN MENU", -80);
    ui.text(*pause, "senstivityLabel", "LOOK SENSITIVITY", {Anchor::Bottom, {0, 120}, {400, 30}}, 20);
    ui.slider(*pause, "senstivitySlider", {Anchor::Bottom, {0, 80}, {400, 30}}, 1, 10, 3);

    GameObject* over = ui.panel(canvas, "gameOverPanel", FullScreen, {0.25f, 0, 0, 0.7f}, false);
    ui.text(*over, "gameOverTitle", "MISSION FAILED", {Anchor::Center, {0, 160}, {800, 80}}, 60, {1, 0.5f, 0.45f, 1});
    GameObject* overButtons = ui.panel(*over, "gameOverButtonsContainer", {Anchor::Center, {0, -40}, {400, 200}}, Clear, false);
    menuButton(ui, *overButtons, "btnRetry", "RETRY", 40);
    menuButton(ui, *overButtons, "btnMainMenu", "MAIN MENU", -40);

    GameObject* win = ui.panel(canvas, "gameWinPanel", FullScreen, {0, 0.12f, 0.05f, 0.7f}, false);
    ui.text(*win, "gameWinTitle", "MISSION COMPLETE", {Anchor::Center, {0, 180}, {800, 80}}, 60, Gold);
    GameObject* winButtons = ui.panel(*win, "winButtons", {Anchor::Center, {0, -80}, {400, 200}});
    menuButton(ui, *winButtons, "btnNext", "NEXT LEVEL", 40);
    menuButton(ui, *winButtons, "btnMainMenu", "MAIN MENU", -40);

    struct Offer {
        const char* panel;
        const char* title;
        const char* watch;
        const char* notNow;
    };
    for (const Offer& offer : {Offer{"recoverHealthPannel", "LOW HEALTH: WATCH A VIDEO FOR A REFILL?",
                                     "btnWatchVideoHealth", "btnNotNow"},
                               Offer{"recoverGarnadePannel", "OUT OF GRENADES: WATCH A VIDEO FOR THREE?",
                                     "btnWatchVideoGranade", "btnNotNow"},
                               Offer{"watchVideoToGetRewardPanel", "WATCH A VIDEO FOR 1000 COINS?",
                                     "btnWatchVideoGetReward", "btnNotNowRewarded"}}) {
        GameObject* panel = ui.panel(canvas, offer.panel, {Anchor::Center, {0, 0}, {620, 300}}, Dim, false);
        ui.text(*panel, std::string(offer.panel) + "Title", offer.title, {Anchor::Top, {0, -30}, {580, 40}}, 24);
        menuButton(ui, *panel, offer.watch, "WATCH", 0);
        menuButton(ui, *panel, offer.notNow, "NOT NOW", -80);
    }
    ui.panel(canvas, "InternetConnectivityErrorPanel", {Anchor::Center, {0, 0}, {520, 200}}, Dim, false);
    ui.text(canvas, "timeBombScreenText", "", {Anchor::Center, {0, 0}, {200, 40}}, 24, {0.3f, 1, 0.3f, 1})
        ->worldSpace = true;
}

} // namespace

GameObject* buildMissionHud(World& world, SceneObjectsContainer& container) {
    UiBuilder ui(world);
    GameObject* canvas = ui.canvas("MissionCanvas", 0);
    GameObject* hud = ui.panel(*canvas, "gamePlayHud", FullScreen);
    buildScoreboard(ui, *hud);
    buildHudExtras(ui, *hud);
    buildControls(ui, *canvas);
    buildBriefingPanel(world, *canvas);
    buildEndPanels(ui, *canvas); // over the crosshair and the briefing
    GameObject* fadeRef = ui.panel(*canvas, "levelLoadFadeRef", FullScreen);
    Image* fade = ui.image(*fadeRef, "levelLoadFadeScript", FullScreen, {0, 0, 0, 0});
    fade->raycastTarget = false;
    container.bindWidgetsByName(*canvas);
    return canvas;
}

// The crosshair and the play-time overlay, both shown when the mission starts.
void buildCrosshair(UiBuilder& ui, GameObject& canvas, StartMissionObjective& objective) {
    GameObject* crosshair = ui.panel(canvas, "Crosshair", {Anchor::Center, {0, 0}, {36, 36}}, Clear, false);
    const Colour ink{1, 1, 1, 0.85f};
    for (const UiBox& bar : {UiBox{Anchor::Center, {0, 11}, {2, 12}}, UiBox{Anchor::Center, {0, -11}, {2, 12}},
                             UiBox{Anchor::Center, {11, 0}, {12, 2}}, UiBox{Anchor::Center, {-11, 0}, {12, 2}}})
        ui.image(*crosshair, "CrosshairBar", bar, ink)->raycastTarget = false;
    objective.crosshair = crosshair;
    objective.gameOn = ui.panel(canvas, "GameOn", {Anchor::Stretch, {0, 0}, {0, 0}}, Clear, false);
}

StartMissionObjective* buildBriefingPanel(World& world, GameObject& canvas) {
    UiBuilder ui(world);
    GameObject* panel = ui.panel(canvas, "ObjectivePanel", {Anchor::Bottom, {0, 30}, {760, 250}}, {0.04f, 0.06f, 0.08f, 0.82f});
    ui.text(*panel, "briefingTitle", "MISSION BRIEFING", {Anchor::Top, {0, -14}, {700, 40}}, 30, Gold);
    ui.text(*panel, "objectiveText", "", {Anchor::Top, {0, -62}, {700, 36}}, 26);
    ui.text(*panel, "objectiveDescription", "", {Anchor::Center, {0, -10}, {700, 70}}, 19, {0.85f, 0.88f, 0.9f, 1});
    Button* start = ui.button(*panel, "btnStartMission", "START MISSION", {Anchor::Bottom, {0, 18}, {300, 58}},
                              {0.85f, 0.55f, 0.1f, 0.95f});
    auto* objective = panel->addComponent<StartMissionObjective>();
    buildCrosshair(ui, canvas, *objective);
    start->onClick.add([ref = Ref<StartMissionObjective>(objective)] {
        if (ref) ref->StartMission();
    });
    return objective;
}

} // namespace rl
